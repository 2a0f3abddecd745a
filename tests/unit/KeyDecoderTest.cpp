// The key decoder: terminal bytes and read times in, PC key codes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/KeyDecoder.h"

namespace orvex::platform {
namespace {

// A key without a character: 0, then its scan code.
std::string Scan(int Code) { return std::string{'\0', static_cast<char>(Code)}; }

// Runs all the bytes through a fresh decoder as one read at time 0, with Utf8 off making it drop
// high bytes. No timeout is given, so bytes still pending at the end are not returned.
std::string Decode(std::string_view Bytes, bool Utf8 = true) {
    KeyDecoder Decoder;
    Decoder.Utf8 = Utf8;
    std::string Keys;
    DecodeKeyBytes(Decoder, Bytes, 0, Keys);
    return Keys;
}

// One single-read case: Name becomes the test's name through the Name lambda, Bytes is what the
// terminal sends, and Keys is what the decoder must append.
struct KeyCase {
    const char* Name;
    std::string Bytes;
    std::string Keys;
};

// gtest picks this overload by argument lookup, so a failing case is shown by its bytes, escaped,
// not as a raw struct.
void PrintTo(const KeyCase& Case, std::ostream* Out) { *Out << testing::PrintToString(Case.Bytes); }

class DecodesKeys : public testing::TestWithParam<KeyCase> {};

// Besides the keys, every case must leave nothing waiting: a deadline of -1 means no bytes are
// pending, so a sequence that completes in one read must be taken whole.
TEST_P(DecodesKeys, InOneRead) {
    const auto& Case = GetParam();
    KeyDecoder Decoder;
    std::string Keys;
    DecodeKeyBytes(Decoder, Case.Bytes, 0, Keys);
    EXPECT_EQ(Keys, Case.Keys);
    EXPECT_EQ(KeyDecoderDeadline(Decoder), -1) << "bytes left pending: " << testing::PrintToString(Decoder.Pending);
}

// Turns each case's Name into its test name; gtest needs these unique within a suite and made of
// letters, digits and underscores.
const auto Name = [](const auto& Info) { return std::string(Info.param.Name); };

// The CSI and SS3 forms of a cursor key give the same scan code, and Home and End each have four
// spellings (letter after [ or O, and two numbers before ~).
INSTANTIATE_TEST_SUITE_P(
    Cursor, DecodesKeys,
    testing::Values(KeyCase{"CsiUp", "\x1b[A", Scan(72)}, KeyCase{"CsiDown", "\x1b[B", Scan(80)},
                    KeyCase{"CsiRight", "\x1b[C", Scan(77)}, KeyCase{"CsiLeft", "\x1b[D", Scan(75)},
                    KeyCase{"Ss3Up", "\x1bOA", Scan(72)}, KeyCase{"Ss3Down", "\x1bOB", Scan(80)},
                    KeyCase{"Ss3Right", "\x1bOC", Scan(77)}, KeyCase{"Ss3Left", "\x1bOD", Scan(75)},
                    KeyCase{"CsiHome", "\x1b[H", Scan(71)}, KeyCase{"Ss3Home", "\x1bOH", Scan(71)},
                    KeyCase{"TildeHome1", "\x1b[1~", Scan(71)}, KeyCase{"TildeHome7", "\x1b[7~", Scan(71)},
                    KeyCase{"CsiEnd", "\x1b[F", Scan(79)}, KeyCase{"Ss3End", "\x1bOF", Scan(79)},
                    KeyCase{"TildeEnd4", "\x1b[4~", Scan(79)}, KeyCase{"TildeEnd8", "\x1b[8~", Scan(79)},
                    KeyCase{"Insert", "\x1b[2~", Scan(82)}, KeyCase{"Delete", "\x1b[3~", Scan(83)},
                    KeyCase{"PageUp", "\x1b[5~", Scan(73)}, KeyCase{"PageDown", "\x1b[6~", Scan(81)}),
    Name);

// Three families of F1 to F4 (SS3 P to S, numbers 11 to 14, the console's [[A to [[E) meet the
// numbered F5 to F12, whose numbers skip 16 and 22. F11 and F12 take scan codes 133 and 134, apart
// from the run 59 to 68.
INSTANTIATE_TEST_SUITE_P(
    FunctionKeys, DecodesKeys,
    testing::Values(KeyCase{"Ss3F1", "\x1bOP", Scan(59)}, KeyCase{"Ss3F2", "\x1bOQ", Scan(60)},
                    KeyCase{"Ss3F3", "\x1bOR", Scan(61)}, KeyCase{"Ss3F4", "\x1bOS", Scan(62)},
                    KeyCase{"TildeF1", "\x1b[11~", Scan(59)}, KeyCase{"TildeF2", "\x1b[12~", Scan(60)},
                    KeyCase{"TildeF3", "\x1b[13~", Scan(61)}, KeyCase{"TildeF4", "\x1b[14~", Scan(62)},
                    KeyCase{"ConsoleF1", "\x1b[[A", Scan(59)}, KeyCase{"ConsoleF2", "\x1b[[B", Scan(60)},
                    KeyCase{"ConsoleF3", "\x1b[[C", Scan(61)}, KeyCase{"ConsoleF4", "\x1b[[D", Scan(62)},
                    KeyCase{"ConsoleF5", "\x1b[[E", Scan(63)}, KeyCase{"F5", "\x1b[15~", Scan(63)},
                    KeyCase{"F6", "\x1b[17~", Scan(64)}, KeyCase{"F7", "\x1b[18~", Scan(65)},
                    KeyCase{"F8", "\x1b[19~", Scan(66)}, KeyCase{"F9", "\x1b[20~", Scan(67)},
                    KeyCase{"F10", "\x1b[21~", Scan(68)}, KeyCase{"F11", "\x1b[23~", Scan(133)},
                    KeyCase{"F12", "\x1b[24~", Scan(134)}),
    Name);

// The ;N modifier parameter, the digit after SS3 and rxvt's final ^, $ and @ are all read past to
// the bare key. RxvtShiftKeyThenLetter shows that $ ends the sequence, so the x after it is an
// ordinary key.
INSTANTIATE_TEST_SUITE_P(
    ModifiersAreIgnored, DecodesKeys,
    testing::Values(KeyCase{"CtrlUp", "\x1b[1;5A", Scan(72)}, KeyCase{"ShiftEnd", "\x1b[1;2F", Scan(79)},
                    KeyCase{"AltPageDown", "\x1b[6;3~", Scan(81)}, KeyCase{"CtrlDelete", "\x1b[3;5~", Scan(83)},
                    KeyCase{"ShiftF1", "\x1b[1;2P", Scan(59)}, KeyCase{"CtrlF4Ss3", "\x1bO5S", Scan(62)},
                    KeyCase{"CtrlF12", "\x1b[24;5~", Scan(134)},
                    // rxvt: Ctrl, Shift and both as the last byte of a numbered key; Shift and
                    // Ctrl with the arrows as small letters.
                    KeyCase{"RxvtCtrlF1", "\x1b[11^", Scan(59)}, KeyCase{"RxvtShiftF11", "\x1b[23$", Scan(133)},
                    KeyCase{"RxvtShiftKeyThenLetter", "\x1b[6$x", Scan(81) + "x"},
                    KeyCase{"RxvtCtrlShiftInsert", "\x1b[2@", Scan(82)}, KeyCase{"RxvtShiftUp", "\x1b[a", Scan(72)},
                    KeyCase{"RxvtShiftLeft", "\x1b[d", Scan(75)}, KeyCase{"RxvtCtrlRight", "\x1bOc", Scan(77)}),
    Name);

// DEL and Ctrl-H both give Backspace, NUL gives nothing, and the keypad's SS3 M and SS3 p to y
// give Enter and the digits 0 to 9.
INSTANTIATE_TEST_SUITE_P(
    Characters, DecodesKeys,
    testing::Values(KeyCase{"Printable", "aZ~ 1", "aZ~ 1"}, KeyCase{"Enter", "\r", "\r"},
                    KeyCase{"CtrlJIsLineFeed", "\n", "\n"}, KeyCase{"BackspaceDel", "\x7f", "\b"},
                    KeyCase{"BackspaceCtrlH", "\b", "\b"}, KeyCase{"Tab", "\t", "\t"},
                    KeyCase{"CtrlC", "\x03", "\x03"}, KeyCase{"CtrlZ", "\x1a", "\x1a"},
                    KeyCase{"NulDropped", std::string("a\0b", 3), "ab"},
                    KeyCase{"KeypadEnter", "\x1bOM", "\r"}, KeyCase{"KeypadDigit", "\x1bOp\x1bOy", "09"},
                    KeyCase{"KeysAroundASequence", "a\x1b[6~b", "a" + Scan(81) + "b"}),
    Name);

// Each UTF-8 character becomes its single byte in the PC code page, or nothing where it has none.
// Characters whose glyph sits at a control code's place are dropped rather than sent as that
// control code. Malformed input (stray continuations, bytes that never lead, cut-short, overlong
// and surrogate forms) is dropped, and an ASCII byte that cuts a character short is still kept.
INSTANTIATE_TEST_SUITE_P(
    Utf8, DecodesKeys,
    testing::Values(KeyCase{"EAcute", "\xc3\xa9", "\x82"}, KeyCase{"BoxLine", "\xe2\x94\x80", "\xc4"},
                    KeyCase{"NoBreakSpace", "\xc2\xa0", "\xff"}, KeyCase{"BulletIsPrintable", "\xe2\x80\xa2", "\xf9"},
                    KeyCase{"EuroLacking", "a\xe2\x82\xac" "b", "ab"},
                    KeyCase{"EmojiLacking", "\xf0\x9f\x98\x80", ""},
                    KeyCase{"GlyphOfAControlCode", "\xe2\x99\xa5\xe2\x86\x90", ""},  // heart is 3, left arrow 27
                    KeyCase{"StrayContinuation", "\x80" "a", "a"}, KeyCase{"NeverALead", "\xff\xc0\xaf", ""},
                    KeyCase{"CutShort", "\xc3" "a\xe2\x94" "b", "ab"},
                    KeyCase{"Overlong", "\xe0\x80\xa9", ""}, KeyCase{"Surrogate", "\xed\xa0\x80", ""}),
    Name);

// Esc before a character is Alt: Esc then the character, decoded as UTF-8 too. A second Esc ends
// the first, which stands alone. Esc [ cut by a control code with no parameters yet gives Alt+[
// and then that code, unlike CutByAControlCode below, where the parameters make it a dropped
// sequence.
INSTANTIATE_TEST_SUITE_P(
    AltKeys, DecodesKeys,
    testing::Values(KeyCase{"AltX", "\x1bx", "\x1bx"}, KeyCase{"AltEnter", "\x1b\r", "\x1b\r"},
                    KeyCase{"AltEAcute", "\x1b\xc3\xa9", "\x1b\x82"},
                    KeyCase{"EscThenUp", "\x1b\x1b[A", "\x1b" + Scan(72)},
                    KeyCase{"AltBracketThenEnter", "\x1b[\r", "\x1b[\r"}),
    Name);

// Complete sequences that stand for no key vanish without a trace.
INSTANTIATE_TEST_SUITE_P(
    UnknownSequencesDropped, DecodesKeys,
    testing::Values(KeyCase{"ShiftF1Console", "a\x1b[25~b", "ab"}, KeyCase{"BackTab", "\x1b[Z", ""},
                    KeyCase{"FocusIn", "\x1b[I", ""}, KeyCase{"DeviceAttributes", "\x1b[?1;2c", ""},
                    KeyCase{"PasteMarkers", "\x1b[200~hi\x1b[201~", "hi"},
                    KeyCase{"SgrMouse", "\x1b[<0;12;5M", ""}, KeyCase{"X10Mouse", "\x1b[M !!x", "x"},
                    KeyCase{"TooManyParameters", "\x1b[1;5;2A", ""}, KeyCase{"NumberedArrow", "\x1b[5A", ""},
                    KeyCase{"Intermediate", "\x1b[2 q", ""}, KeyCase{"UnknownSs3", "\x1bOZ", ""},
                    KeyCase{"UnknownConsole", "\x1b[[Z", ""},
                    KeyCase{"VeryLong", "\x1b[" + std::string(40, '1') + "~x", "x"},
                    KeyCase{"NumberPastTheIntegerRange", "\x1b[4294967299~", ""},
                    KeyCase{"CutByAControlCode", "\x1b[1;5\ra", "\ra"}),
    Name);

// With Utf8 off, every byte from 0x80 up is dropped one by one, while ASCII sequences are decoded
// as usual.
TEST(DecodesKeys, DropsHighBytesWithoutUtf8) {
    EXPECT_EQ(Decode("\xc3\xa9x\x82\x9b" "A", false), "xA");
    EXPECT_EQ(Decode("\x1b[A", false), Scan(72));
}

// Reads that split a sequence or character; each read comes 10 ms after the last.
struct SplitCase {
    const char* Name;
    // Each string is one read, in order.
    std::vector<std::string> Reads;
    std::string Keys;
};

// Shows a failing case by its list of reads.
void PrintTo(const SplitCase& Case, std::ostream* Out) { *Out << testing::PrintToString(Case.Reads); }

class DecodesSplitReads : public testing::TestWithParam<SplitCase> {};

// Reads come 10 ms apart from 1000. A timeout is checked right after each read at the same
// instant, which is always before that read's deadline, so it must never cut a sequence early.
// Nothing may come out until the last read completes the sequence or character.
TEST_P(DecodesSplitReads, WhenTheyComplete) {
    const auto& Case = GetParam();
    KeyDecoder Decoder;
    std::string Keys;
    std::int64_t NowMs = 1000;
    for (std::size_t Each = 0; Each < Case.Reads.size(); ++Each, NowMs += 10) {
        DecodeKeyBytes(Decoder, Case.Reads[Each], NowMs, Keys);
        DecodeKeyTimeout(Decoder, NowMs, Keys);  // a host calls it when the next read finds nothing
        if (Each + 1 < Case.Reads.size()) {
            EXPECT_EQ(Keys, "") << "after read " << Each;
        }
    }
    EXPECT_EQ(Keys, Case.Keys);
    // The last read leaves no bytes waiting.
    EXPECT_EQ(KeyDecoderDeadline(Decoder), -1);
}

// A partial Esc, a partial UTF-8 lead and a mouse report's payload all wait across reads.
// UnknownDroppedWhole and VeryLongUnknown show that a sequence unknown or far too long is still
// dropped as a whole, its bytes spread over reads, and the x after it is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodesSplitReads,
    testing::Values(SplitCase{"EscThenRest", {"\x1b", "[6~"}, Scan(81)},
                    SplitCase{"BeforeTheFinal", {"\x1b[1;", "5A"}, Scan(72)},
                    SplitCase{"ByteByByte", {"\x1b", "[", "2", "4", "~"}, Scan(134)},
                    SplitCase{"Ss3", {"\x1bO", "P"}, Scan(59)},
                    SplitCase{"Console", {"\x1b[[", "E"}, Scan(63)},
                    SplitCase{"AltX", {"\x1b", "x"}, "\x1bx"},
                    SplitCase{"Utf8TwoBytes", {"\xc3", "\xa9" "b"}, "\x82" "b"},
                    SplitCase{"Utf8ThreeBytes", {"\xe2", "\x94", "\x80"}, "\xc4"},
                    SplitCase{"X10Mouse", {"\x1b[M ", "!!", "x"}, "x"},
                    SplitCase{"UnknownDroppedWhole", {"\x1b[20", "0~x"}, "x"},
                    SplitCase{"VeryLongUnknown",
                              {"\x1b[" + std::string(30, '2'), std::string(30, '3'), "~x"}, "x"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// A read at 100 sets the deadline to 100 + EscapeTimeoutMs. A timeout one millisecond earlier
// gives nothing, and one at the deadline gives the Esc and clears the deadline back to -1.
TEST(KeyTimeout, LoneEscIsTheKeyOnlyFromItsDeadline) {
    KeyDecoder Decoder;
    std::string Keys;
    EXPECT_EQ(KeyDecoderDeadline(Decoder), -1);
    DecodeKeyBytes(Decoder, "\x1b", 100, Keys);
    EXPECT_EQ(Keys, "");
    EXPECT_EQ(KeyDecoderDeadline(Decoder), 100 + EscapeTimeoutMs);
    DecodeKeyTimeout(Decoder, 100 + EscapeTimeoutMs - 1, Keys);
    EXPECT_EQ(Keys, "");
    DecodeKeyTimeout(Decoder, 100 + EscapeTimeoutMs, Keys);
    EXPECT_EQ(Keys, "\x1b");
    EXPECT_EQ(KeyDecoderDeadline(Decoder), -1);
    // The Esc is spent: what follows is ordinary text, not the rest of a sequence.
    DecodeKeyBytes(Decoder, "[A", 200, Keys);
    // The earlier Esc plus the characters [ and A: with no Esc pending, they are plain text, not
    // the Up sequence.
    EXPECT_EQ(Keys, "\x1b[A");
}

// Each new byte moves the deadline on. Esc at 0 and [ at 40 give 40 + EscapeTimeoutMs, so a
// timeout at EscapeTimeoutMs + 10 is 30 ms early and gives nothing, and B at EscapeTimeoutMs + 20
// still completes Esc [ B as Down.
TEST(KeyTimeout, RunsFromTheLatestByte) {
    KeyDecoder Decoder;
    std::string Keys;
    DecodeKeyBytes(Decoder, "\x1b", 0, Keys);
    DecodeKeyBytes(Decoder, "[", 40, Keys);
    EXPECT_EQ(KeyDecoderDeadline(Decoder), 40 + EscapeTimeoutMs);
    DecodeKeyTimeout(Decoder, EscapeTimeoutMs + 10, Keys);
    EXPECT_EQ(Keys, "");
    DecodeKeyBytes(Decoder, "B", EscapeTimeoutMs + 20, Keys);
    EXPECT_EQ(Keys, Scan(80));
}

// What pending bytes become when nothing follows them.
TEST(KeyTimeout, TakesPendingBytesAsTheyStand) {
    // Each Pending is read at 0, then timed out at exactly EscapeTimeoutMs, its deadline. Esc, Esc
    // [ and Esc O stand as Esc or Alt keys; a sequence with parameters or a console prefix is
    // dropped; an unfinished character is dropped while the a before it has already gone out.
    const struct {
        const char* Pending;
        std::string Keys;
    } Cases[] = {
        {"\x1b", "\x1b"},        // Esc
        {"\x1b[", "\x1b["},      // Alt+[
        {"\x1bO", "\x1bO"},      // Alt+O
        {"\x1b[1;5", ""},        // a sequence cut short
        {"\x1b[[", ""},
        {"a\xe2\x94", "a"},      // an unfinished character
    };
    for (const auto& Case : Cases) {
        KeyDecoder Decoder;
        std::string Keys;
        DecodeKeyBytes(Decoder, Case.Pending, 0, Keys);
        DecodeKeyTimeout(Decoder, EscapeTimeoutMs, Keys);
        EXPECT_EQ(Keys, Case.Keys) << testing::PrintToString(std::string(Case.Pending));
        EXPECT_EQ(KeyDecoderDeadline(Decoder), -1);
    }
}

// Every sequence of the built-in table is its key: in one read, byte by byte, and between
// characters (nothing before or after it is taken into the sequence).
TEST(BuiltInKeyTable, EverySequenceIsItsKey) {
    // AppendKey writes the key's bytes the way the decoder emits them, giving the expected string
    // for each table entry.
    for (const KeySequence& Each : BuiltInKeyTable()) {
        std::string Key;
        AppendKey(Key, Each.Key);
        SCOPED_TRACE(testing::PrintToString(Each.Bytes));
        EXPECT_EQ(Decode(Each.Bytes), Key);
        EXPECT_EQ(Decode("a" + Each.Bytes + "b"), "a" + Key + "b");
        KeyDecoder Decoder;
        std::string Keys;
        // Every byte is its own read at time 0 and no timeout is ever called, so each sequence
        // must complete from its bytes alone. A prefix that is itself a key must not be sent
        // early.
        for (char Byte : Each.Bytes) DecodeKeyBytes(Decoder, std::string(1, Byte), 0, Keys);
        EXPECT_EQ(Keys, Key);
    }
}

// A terminal's own sequences, as its terminfo entry names them, come before the built-in ones.
struct TableCase {
    const char* Name;
    // The terminal's sequences, given to TerminalKeyTable.
    std::vector<KeySequence> Terminal;
    // Reads, 10 ms apart from 0.
    std::vector<std::string> Reads;
    std::string Keys;
};

// Shows a failing case by its name alone.
void PrintTo(const TableCase& Case, std::ostream* Out) { *Out << Case.Name; }

class DecodesWithATerminalsTable : public testing::TestWithParam<TableCase> {};

// The final timeout comes EscapeTimeoutMs after NowMs, which already lies 10 ms past the last
// read, so it is past that read's deadline and flushes whatever is still pending.
TEST_P(DecodesWithATerminalsTable, AndWithoutIt) {
    const auto& Case = GetParam();
    KeyDecoder Decoder;
    // The merged table puts the terminal's own sequences ahead of the built-in ones, as
    // TakesOnlyEscapeSequences checks by its size and first entry.
    Decoder.Table = TerminalKeyTable(Case.Terminal);
    std::string Keys;
    std::int64_t NowMs = 0;
    for (const std::string& Read : Case.Reads) {
        DecodeKeyBytes(Decoder, Read, NowMs, Keys);
        NowMs += 10;
    }
    DecodeKeyTimeout(Decoder, NowMs + EscapeTimeoutMs, Keys);
    EXPECT_EQ(Keys, Case.Keys);
}

const KeySequence Cons25F1{"\x1b[M", FunctionKey(1)};        // a mouse report's start elsewhere
const KeySequence Cons25PageUp{"\x1b[I", ScanKey(PcScan::PageUp)};  // focus gained elsewhere
// The built-in table has no such sequence: without the terminal's table these bytes are dropped,
// as SunKeyUnknownToOthers checks.
const KeySequence SunPageDown{"\x1b[222z", ScanKey(PcScan::PageDown)};
const KeySequence Vt52Up{"\x1b" "A", ScanKey(PcScan::Up)};        // Alt+A elsewhere

// The terminal's meaning wins where it clashes (mouse start, focus report, Insert read as Delete),
// and Esc A is Up even when split. Esc x is still Alt+x, a lone Esc still times out to Esc, and
// built-in keys keep working. A prefix of a terminal sequence that never completes times out to
// Esc followed by its next byte as a key, where a NUL gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodesWithATerminalsTable,
    testing::Values(
        TableCase{"Cons25F1IsNoMouseReport", {Cons25F1}, {"\x1b[Mabc"}, Scan(59) + "abc"},
        TableCase{"Cons25PageUpIsNoFocusReport", {Cons25PageUp}, {"\x1b[I"}, Scan(73)},
        TableCase{"SunPageDown", {SunPageDown}, {"\x1b[222z"}, Scan(81)},
        TableCase{"SunPageDownSplit", {SunPageDown}, {"\x1b[22", "2z"}, Scan(81)},
        TableCase{"SunKeyUnknownToOthers", {}, {"\x1b[222z"}, ""},
        TableCase{"Vt52Up", {Vt52Up}, {"\x1b", "A"}, Scan(72)},
        TableCase{"Vt52AltOtherLetter", {Vt52Up}, {"\x1b" "x"}, "\x1bx"},
        TableCase{"Vt52LoneEsc", {Vt52Up}, {"\x1b"}, "\x1b"},
        TableCase{"BuiltInKeysStay", {Vt52Up}, {"\x1b[A\x1bOP"}, Scan(72) + Scan(59)},
        // A modifier on the terminal's own numbered key: its key, not the built-in reading.
        TableCase{"ModifiedTerminalKey", {{"\x1b[16~", FunctionKey(5)}}, {"\x1b[16;2~\x1b[16^"}, Scan(63) + Scan(63)},
        TableCase{"TheTerminalsMeaningFirst", {{"\x1b[2~", ScanKey(PcScan::Delete)}}, {"\x1b[2~"}, Scan(83)},
        // The start of a terminal's sequence that nothing completes: Esc, then its byte as a key.
        TableCase{"CutShortAfterEscIsAlt", {{"\x1b\x7f!", FunctionKey(1)}}, {"\x1b\x7f"}, "\x1b\b"},
        TableCase{"CutShortAfterEscNulIsEscAlone", {{std::string("\x1b\0!", 3), FunctionKey(2)}},
                  {std::string("\x1b\0", 2)}, "\x1b"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

// What cannot be a key sequence is left out of a terminal's table: a single byte would take an
// ordinary key (DEL is Backspace), a sequence longer than any key could never complete.
TEST(TerminalKeyTable, TakesOnlyEscapeSequences) {
    // With Esc, [ and ~ this is three bytes longer than LongestKeySequence, so it could never
    // complete.
    const std::string TooLong = "\x1b[" + std::string(LongestKeySequence, '1') + "~";
    // Of the four entries only Esc [ M is kept: DEL and a lone Esc are single bytes, and TooLong
    // exceeds the limit.
    const KeyTable Table = TerminalKeyTable({{"\x7f", ScanKey(PcScan::Delete)}, {"\x1b", ScanKey(PcScan::Up)},
                                             {TooLong, FunctionKey(1)}, {"\x1b[M", FunctionKey(1)}});
    // Exactly one entry is added to the built-in ones.
    ASSERT_EQ(Table.size(), BuiltInKeyTable().size() + 1);
    // The kept entry comes first, so it is matched before any built-in sequence.
    EXPECT_EQ(Table.front().Bytes, "\x1b[M");
    KeyDecoder Decoder;
    Decoder.Table = Table;
    std::string Keys;
    // DEL still decodes as Backspace and Esc x as Alt+x, so the entries left out have no effect.
    DecodeKeyBytes(Decoder, "\x7f\x1bx", 0, Keys);
    EXPECT_EQ(Keys, "\b\x1bx");
}

}  // namespace
}  // namespace orvex::platform
