// Times the first full screen of a program in the benchmark's tmux pane, as a user waits for it:
// tmux hands this program the pane's output as it takes it in (pipe-pane -O) and types what this
// program writes into the pane (pipe-pane -I).
//   orvex_firstscreen RESULTS LABEL KEYS TEXT [LABEL KEYS TEXT]...
// The pane's script starts each run by writing ESC ] 2 ; orvex-run LABEL START BEL (START: the
// microseconds since the epoch, taken just before), then starts the program. Once the pane's output
// since that mark holds the TEXT of LABEL (the last thing the program draws of its first screen),
// "LABEL MICROSECONDS 0" is appended to RESULTS and the KEYS of LABEL are typed, which end the
// program (\r in KEYS is Enter). A label with a suffix after "-" ("ours-warm") is its prefix's and is not written down.
#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

constexpr std::string_view RunMark = "\x1b]2;orvex-run ";

long long NowMicroseconds() {
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int ArgumentCount, char** Arguments) {
    if (ArgumentCount < 5 || (ArgumentCount - 2) % 3 != 0) {
        std::fputs("usage: orvex_firstscreen RESULTS LABEL KEYS TEXT [LABEL KEYS TEXT]...\n", stderr);
        return 2;
    }
    std::FILE* Results = std::fopen(Arguments[1], "a");
    if (!Results) return 1;
    struct Ending {
        std::string Keys, Text;
    };
    std::map<std::string, Ending> Endings;
    for (int Index = 2; Index < ArgumentCount; Index += 3) {
        std::string Keys;
        for (const char* Key = Arguments[Index + 1]; *Key; ++Key) {
            const bool Enter = Key[0] == '\\' && Key[1] == 'r';
            Keys += Enter ? '\r' : *Key;
            Key += Enter;
        }
        Endings[Arguments[Index]] = Ending{Keys, Arguments[Index + 2]};
    }

    std::string Seen;      // the pane's output since the last run's mark (or the tail before one)
    std::string Label;     // the run under way, empty between runs
    long long Start = 0;
    char Block[65536];
    for (;;) {
        const ssize_t Count = read(STDIN_FILENO, Block, sizeof Block);
        if (Count <= 0) break;
        Seen.append(Block, static_cast<size_t>(Count));
        // A new mark starts a run: what came before it belongs to the run before.
        if (const auto Mark = Seen.rfind(RunMark); Mark != std::string::npos) {
            const auto Bell = Seen.find('\a', Mark);
            if (Bell == std::string::npos) continue;  // the rest of the mark is still to come
            const std::string Words = Seen.substr(Mark + RunMark.size(), Bell - Mark - RunMark.size());
            const auto Space = Words.find(' ');
            if (Space == std::string::npos) return 2;
            Label = Words.substr(0, Space);
            Start = std::stoll(Words.substr(Space + 1));
            Seen.erase(0, Bell + 1);
        }
        if (Label.empty()) {
            if (Seen.size() > RunMark.size() + 64) Seen.erase(0, Seen.size() - RunMark.size() - 64);
            continue;
        }
        const std::string Kind = Label.substr(0, Label.find('-'));
        const auto Run = Endings.find(Kind);
        if (Run == Endings.end() || Seen.find(Run->second.Text) == std::string::npos) continue;
        const long long Shown = NowMicroseconds();
        if (Kind == Label) {
            std::fprintf(Results, "%s %lld 0\n", Label.c_str(), Shown - Start);
            std::fflush(Results);
        }
        Label.clear();
        Seen.clear();
        const std::string& Keys = Run->second.Keys;
        if (write(STDOUT_FILENO, Keys.data(), Keys.size()) != static_cast<ssize_t>(Keys.size())) break;
    }
    std::fclose(Results);
    return 0;
}
