// Runs a test's body in a child process as an unprivileged user when the tests run as root, for
// whom no permission bit counts; the child's test failures come back as its exit status.
#pragma once

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace orvex::testing_support {

constexpr unsigned Nobody = 65534;

inline void InUnprivilegedChild(const std::function<void()>& Body) {
    const pid_t Child = ::fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
            ::_exit(3);
        try {
            Body();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int Status = 0;
    ASSERT_EQ(::waitpid(Child, &Status, 0), Child);
    EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0) << "the child's status: " << Status;
}

}  // namespace orvex::testing_support
