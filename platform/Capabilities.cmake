# What the host system offers beyond POSIX, found by compiling against it. A missing capability
# builds its fallback file in place of the file that uses it; ORVEX_FORCE_PORTABLE_FALLBACKS builds
# every fallback on a system that has them all, so that they are compiled and tested.
include(CheckCXXSourceCompiles)
include(CheckCXXSymbolExists)

option(ORVEX_FORCE_PORTABLE_FALLBACKS
       "build the fallbacks of ppoll, pipe2, POSIX timers, the coarse clock and the locale's paper, as a system without them would" OFF)

set(ORVEX_CAPABILITIES HAVE_PPOLL HAVE_PIPE2 HAVE_TIMER_CREATE HAVE_CLOCK_MONOTONIC_COARSE
                       HAVE_LOCALE_PAPER)

if(ORVEX_FORCE_PORTABLE_FALLBACKS)
  foreach(capability IN LISTS ORVEX_CAPABILITIES)
    set(ORVEX_${capability} 0)
  endforeach()
else()
  # ppoll: a poll that takes the signal mask for the wait in the same step (Linux, the BSDs).
  check_cxx_symbol_exists(ppoll "poll.h;signal.h" ORVEX_HAVE_PPOLL)
  check_cxx_symbol_exists(pipe2 "fcntl.h;unistd.h" ORVEX_HAVE_PIPE2)
  check_cxx_symbol_exists(CLOCK_MONOTONIC_COARSE "time.h" ORVEX_HAVE_CLOCK_MONOTONIC_COARSE)
  # POSIX timers with a real-time signal of their own (not on macOS nor OpenBSD).
  check_cxx_source_compiles([[
    #include <signal.h>
    #include <time.h>
    int main() {
        sigevent Event{};
        Event.sigev_notify = SIGEV_SIGNAL;
        Event.sigev_signo = SIGRTMIN;
        timer_t Timer{};
        siginfo_t Info{};
        return timer_create(CLOCK_MONOTONIC, &Event, &Timer) + (Info.si_code == SI_TIMER);
    }]] ORVEX_HAVE_TIMER_CREATE)
  # The paper of the locale (LC_PAPER), kept by the GNU C library only.
  check_cxx_source_compiles([[
    #include <langinfo.h>
    #include <locale.h>
    int main() {
        locale_t Locale = newlocale(LC_PAPER_MASK, "", nullptr);
        return nl_langinfo_l(_NL_PAPER_WIDTH, Locale) != nullptr;
    }]] ORVEX_HAVE_LOCALE_PAPER)
endif()

foreach(capability IN LISTS ORVEX_CAPABILITIES)
  if(NOT ORVEX_${capability})
    set(ORVEX_${capability} 0)
  endif()
endforeach()
configure_file(${CMAKE_CURRENT_LIST_DIR}/Capabilities.h.in ${PROJECT_BINARY_DIR}/generated/platform/Capabilities.h)

# Each capability, the file that uses it and the fallback built in its place without it.
set(ORVEX_FALLBACKS
    HAVE_PPOLL platform/SignalWait.cpp platform/SignalWaitFallback.cpp
    HAVE_PIPE2 platform/ClosingPipe.cpp platform/ClosingPipeFallback.cpp
    HAVE_TIMER_CREATE platform/terminal/EndDeadline.cpp platform/terminal/EndDeadlineFallback.cpp
    HAVE_CLOCK_MONOTONIC_COARSE platform/terminal/CoarseClock.cpp platform/terminal/CoarseClockFallback.cpp
    HAVE_LOCALE_PAPER platform/pdf/LocalePaper.cpp platform/pdf/LocalePaperFallback.cpp)

# orvex_choose_fallbacks(SOURCES): keeps in the list of sources only the file chosen of each pair.
function(orvex_choose_fallbacks Sources)
  set(Chosen ${${Sources}})
  set(Pairs ${ORVEX_FALLBACKS})
  while(Pairs)
    list(POP_FRONT Pairs Capability Using Fallback)
    if(ORVEX_${Capability})
      list(REMOVE_ITEM Chosen ${PROJECT_SOURCE_DIR}/${Fallback})
    else()
      list(REMOVE_ITEM Chosen ${PROJECT_SOURCE_DIR}/${Using})
    endif()
  endwhile()
  set(${Sources} ${Chosen} PARENT_SCOPE)
endfunction()
