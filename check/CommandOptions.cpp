// Taking an author's command line apart.
#include "check/CommandOptions.h"

#include "check/PrintableText.h"

namespace orvex {
namespace {

// Both lookups return this when no rule matches: the largest size_t, never a valid rule index.
constexpr std::size_t NoRule = static_cast<std::size_t>(-1);

// The first rule with this short form wins. Rules whose Letter is 0 are skipped, so a NUL byte in
// an argument matches nothing.
std::size_t RuleOfLetter(std::span<const OptionRule> Rules, char Letter) {
    for (std::size_t At = 0; At < Rules.size(); ++At)
        if (Rules[At].Letter != 0 && Rules[At].Letter == Letter) return At;
    return NoRule;
}

// SingleDash must match as well as the name, so "--Werror" never finds a single-dash rule and
// "-help" never finds a long one.
std::size_t RuleOfName(std::span<const OptionRule> Rules, std::string_view Name, bool SingleDash) {
    for (std::size_t At = 0; At < Rules.size(); ++At)
        if (!Rules[At].Name.empty() && Rules[At].SingleDash == SingleDash && Rules[At].Name == Name) return At;
    return NoRule;
}

std::string Quoted(std::string_view Argument) { return "'" + EscapedName(Argument) + "'"; }

}  // namespace

ParsedCommandLine ParseCommandLine(std::span<const std::string> Arguments, std::span<const OptionRule> Rules) {
    ParsedCommandLine Parsed;
    // Keeps an option; false when it ends the options.
    const auto Take = [&](std::size_t Rule, std::string Value) {
        Parsed.Options.push_back({Rule, std::move(Value)});
        return !Rules[Rule].EndsOptions;
    };
    bool OptionsEnded = false;
    for (std::size_t At = 0; At < Arguments.size(); ++At) {
        const std::string& Argument = Arguments[At];
        const bool HasNext = At + 1 < Arguments.size();
        // Files are a lone "-" (standard input), an empty argument, any word not starting with
        // '-', and everything after "--".
        if (OptionsEnded || Argument.size() < 2 || Argument.front() != '-') {
            Parsed.Files.push_back(Argument);
        } else if (Argument == "--") {
            OptionsEnded = true;
        } else if (Argument.starts_with("--")) {
            const std::size_t Equals = Argument.find('=');
            // The name runs from after the dashes to the '=' or the end. For "--format=text",
            // Equals is 8 and the name is the 6 bytes "format".
            const std::string_view Name = std::string_view(Argument).substr(2, Equals == std::string::npos ? Equals : Equals - 2);
            const std::size_t Rule = RuleOfName(Rules, Name, false);
            const std::string Written = "--" + std::string(Name);
            if (Rule == NoRule) {
                Parsed.Complaint = "unknown option " + Quoted(Written);
                return Parsed;
            }
            std::string Value;
            if (!Rules[Rule].TakesValue && Equals != std::string::npos) {
                Parsed.Complaint = "option " + Quoted(Written) + " takes no value";
                return Parsed;
            }
            if (Rules[Rule].TakesValue) {
                if (Equals == std::string::npos && !HasNext) {
                    Parsed.Complaint = "option " + Quoted(Written) + " needs a value";
                    return Parsed;
                }
                // A joined value may be empty ("--format="). A following value is taken even when
                // it starts with '-', and At moves past it.
                Value = Equals != std::string::npos ? Argument.substr(Equals + 1) : Arguments[++At];
            }
            // An option that ends the options stops the parse here, so the arguments after it
            // become neither options nor files.
            if (!Take(Rule, std::move(Value))) return Parsed;
        } else if (const std::size_t Whole = RuleOfName(Rules, std::string_view(Argument).substr(1), true);
                   Whole != NoRule) {
            // Whole-word single-dash names are tried before the word is split into letters, so
            // such a word is one option and is kept without a value.
            if (!Take(Whole, {})) return Parsed;
        } else {
            // Letters, each an option; the first that takes a value takes the rest of the word, or the
            // next argument when the word ends with it.
            for (std::size_t Letter = 1; Letter < Argument.size(); ++Letter) {
                const std::size_t Rule = RuleOfLetter(Rules, Argument[Letter]);
                if (Rule == NoRule) {
                    // An unknown first letter quotes the whole word; a later one quotes only that
                    // letter. With 'l' known, "-lq" names '-q'.
                    Parsed.Complaint = "unknown option " + Quoted(Letter == 1 ? Argument : "-" + Argument.substr(Letter, 1));
                    return Parsed;
                }
                if (!Rules[Rule].TakesValue) {
                    if (!Take(Rule, {})) return Parsed;
                    continue;
                }
                if (Letter + 1 == Argument.size() && !HasNext) {
                    Parsed.Complaint = "option " + Quoted("-" + Argument.substr(Letter, 1)) + " needs a value";
                    return Parsed;
                }
                // "-ftext" gives f the value "text", while "-f text" takes the next argument. The
                // break ends the word, since its rest was the value.
                if (!Take(Rule, Letter + 1 < Argument.size() ? Argument.substr(Letter + 1) : Arguments[++At])) return Parsed;
                break;
            }
        }
    }
    return Parsed;
}

}  // namespace orvex
