// Help file bytes through the checker as hlpcheck reads a file: written to a file of their own,
// then read forwards by the checker's pass.
#pragma once

#include <string>
#include <vector>

#include "FilesTestDirectory.h"
#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"

namespace orvex {

inline std::vector<Finding> CheckBytes(const std::string& Bytes, const PartKeeper& Keeper = {}) {
    FilesTestDirectory Directory;
    Directory.Write("CHECKED.HLP", Bytes);
    HelpFileLines File;
    EXPECT_TRUE(OpenHelpFileLines((Directory.Path / "CHECKED.HLP").string(), File)) << File.Failure;
    return CheckHelpFile(File, Keeper);
}

}  // namespace orvex
