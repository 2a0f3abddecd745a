// The checker and the viewer agree on a help file: hlpcheck reports an error exactly when one of
// three runs of the viewer (KOMBIX) on it ends with the fatal file error screen or a run-time
// error report:
//   (a) Q at the menu: the header, the preamble and the menu block are read;
//   (b) the last section the count line promises, on the screen without pauses, then Q: the way
//       there meets a promised section that the file never opens;
//   (c) all sections to the screen without pauses, then Q: every line of the file is read, a line
//       over the limit anywhere included.
// Q alone never reads the sections, so it would leave out what (b) and (c) meet. The language
// server, given the file as an editor holds it, publishes an error exactly when hlpcheck finds one.
// Used by the soak and the viewer's fuzz target (no test framework here).
#pragma once

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "check/HelpFileCheck.h"
#include "check/HelpFileLines.h"
#include "helpfile/HelpFileFormat.h"
#include "lsp/Server.h"
#include "platform/Cp437.h"
#include "platform/headless/HeadlessHost.h"
#include "shell/Viewer.h"
#include "state/BuildConfiguration.h"
#include "state/ViewerState.h"

namespace orvex::agreement {

struct Verdicts {
    std::string CheckerError;             // hlpcheck's first error; empty when it finds none
    std::string ServerError;              // the language server's first error diagnostic; empty when none
    std::array<int, 3> Statuses{-1, -1, -1};  // the exit statuses of runs (a), (b), (c); -1: not run

    bool ViewerFault() const {
        for (const int Status : Statuses)
            if (Status == platform::ExitFatalFileError || Status == platform::ExitRunTimeError) return true;
        return false;
    }
    // Every run made ended as its keys meant: quit, or one of the two faults.
    bool RunsEnded() const {
        for (const int Status : Statuses)
            if (Status != -1 && Status != platform::ExitQuit && Status != platform::ExitFatalFileError &&
                Status != platform::ExitRunTimeError)
                return false;
        return true;
    }
    bool Agree() const {
        return CheckerError.empty() != ViewerFault() && CheckerError.empty() == ServerError.empty() && RunsEnded();
    }

    std::string Told() const {
        return "hlpcheck: " + (CheckerError.empty() ? std::string("no error") : CheckerError) +
               "; the language server: " + (ServerError.empty() ? std::string("no error") : ServerError) +
               "; the runs ended " +
               std::to_string(Statuses[0]) + ", " + std::to_string(Statuses[1]) + ", " + std::to_string(Statuses[2]);
    }
};

inline int RunKombix(const std::string& Directory, const std::string& Keys, long StepBound) {
    platform::HeadlessSetup Setup{.Directory = Directory, .StepBound = StepBound};
    platform::ScriptKeys(Setup, Keys);
    return platform::RunHeadless([] { RunViewer(KombixConfiguration); }, std::move(Setup)).ExitStatus;
}

// The language server's first error on the file, through its messages as an editor sends them: the
// text is the file's bytes where they are UTF-8, otherwise each byte's code page 437 character,
// with the server told that files are saved in code page 437.
inline std::string ServerError(const std::string& Path) {
    std::ifstream Input(Path, std::ios::binary);
    std::string Text(std::istreambuf_iterator<char>(Input), {});
    bool Cp437 = false;
    try {
        (void)nlohmann::json(Text).dump();
    } catch (const nlohmann::json::exception&) {
        std::string Decoded;
        for (const char Byte : Text) {
            const auto Value = static_cast<std::uint8_t>(Byte);
            if (Value < 0x80) Decoded.push_back(Byte);
            else platform::AppendUtf8(Decoded, platform::Cp437Glyph(Value));
        }
        Text = std::move(Decoded);
        Cp437 = true;
    }
    ServerState Server;
    const nlohmann::json Options = {{"fileEncoding", Cp437 ? "cp437" : "utf-8"}};
    HandleMessage(Server, nlohmann::json{{"jsonrpc", "2.0"}, {"id", 1}, {"method", "initialize"},
                                         {"params", {{"capabilities", nlohmann::json::object()}, {"initializationOptions", Options}}}}
                              .dump());
    const nlohmann::json Document = {{"uri", "file:///KOMBIX.HLP"}, {"languageId", "hlp"}, {"version", 1}, {"text", Text}};
    HandleMessage(Server, nlohmann::json{{"jsonrpc", "2.0"}, {"method", "textDocument/didOpen"},
                                         {"params", {{"textDocument", Document}}}}
                              .dump());
    for (const std::string& Sent : Server.Outgoing) {
        const nlohmann::json Message = nlohmann::json::parse(Sent);
        if (Message.value("method", "") != "textDocument/publishDiagnostics") continue;
        for (const nlohmann::json& Diagnostic : Message["params"]["diagnostics"])
            if (Diagnostic["severity"] == 1)
                return std::to_string(Diagnostic["range"]["start"]["line"].get<int>() + 1) + ": " +
                       Diagnostic["message"].get<std::string>();
    }
    return {};
}

// The file is KOMBIX.HLP in Directory.
inline Verdicts Judge(const std::string& Directory, long StepBound) {
    Verdicts Found;
    HelpFileLines File;
    if (OpenHelpFileLines(Directory + "/KOMBIX.HLP", File))
        for (const Finding& Each : CheckHelpFile(File))
            if (Each.Level == Severity::Error) {
                Found.CheckerError = std::to_string(Each.Line) + ": " + Each.Message;
                break;
            }
    Found.ServerError = ServerError(Directory + "/KOMBIX.HLP");

    Found.Statuses[0] = RunKombix(Directory, "Q\r", StepBound);
    if (Found.Statuses[0] != platform::ExitQuit) return Found;
    // A key names the section up to nine sections, a typed line beyond; the pause question takes
    // N; the key after the output answers [ANY KEY] or, where none comes, is refused at the menu
    // (or ends up in the typed line that quits).
    const int Sections = SectionsOf(State.SectionCount);
    const bool OneKey = Sections <= OneKeySections;
    const std::string Quit = OneKey ? "Q" : "Q\r";
    if (Sections >= 1)
        Found.Statuses[1] =
            RunKombix(Directory, std::to_string(Sections) + (OneKey ? "" : "\r") + "N " + Quit, StepBound);
    Found.Statuses[2] = RunKombix(Directory, std::string(OneKey ? "A" : "A\r") + "N " + Quit, StepBound);
    return Found;
}

}  // namespace orvex::agreement
