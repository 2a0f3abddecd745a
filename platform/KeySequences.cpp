// The built-in key sequences and the terminfo names of keys.
#include "platform/KeySequences.h"

namespace orvex::platform {

// A key with a character adds that one byte. Any other key adds two: a 0, then its scan code,
// which is the form the decoder's callers read as a key without a character.
void AppendKey(std::string& Keys, PcKey Key) {
    if (Key.Character != 0) {
        Keys += static_cast<char>(Key.Character);
        return;
    }
    // A Character of 0 is the marker here, so a key can never send a 0 byte as its character.
    Keys += '\0';
    Keys += static_cast<char>(Key.ScanCode);
}

namespace {

// Add puts ESC in front of each spelling. The order matters because DecodeEscape takes the first
// listed among matches of equal length.
KeyTable MakeBuiltInKeyTable() {
    KeyTable Table;
    const auto Add = [&Table](std::string Bytes, PcKey Key) { Table.push_back({"\x1b" + std::move(Bytes), Key}); };
    // The cursor keys, Home, End and F1-F4 end in a letter, after "[" (normal mode) or "O"
    // (application mode); the same letters after "[" come with a modifier ("[1;5A").
    const std::pair<char, PcKey> Letters[] = {
        {'A', ScanKey(PcScan::Up)},   {'B', ScanKey(PcScan::Down)}, {'C', ScanKey(PcScan::Right)},
        {'D', ScanKey(PcScan::Left)}, {'H', ScanKey(PcScan::Home)}, {'F', ScanKey(PcScan::End)},
        {'P', FunctionKey(1)},      {'Q', FunctionKey(2)},      {'R', FunctionKey(3)},
        {'S', FunctionKey(4)}};
    // Each letter is entered twice, after "[" and after "O", so the ten letters give twenty
    // entries. For example, Up is both ESC [ A and ESC O A.
    for (const auto& [Letter, Key] : Letters) {
        Add(std::string("[") + Letter, Key);
        Add(std::string("O") + Letter, Key);
    }
    // The VT220 and rxvt keys: "[" number "~". Home and End are 1 and 4, or 7 and 8 in rxvt.
    const std::pair<int, PcKey> Numbered[] = {
        {1, ScanKey(PcScan::Home)},     {7, ScanKey(PcScan::Home)},    {4, ScanKey(PcScan::End)},
        {8, ScanKey(PcScan::End)},      {2, ScanKey(PcScan::Insert)},  {3, ScanKey(PcScan::Delete)},
        {5, ScanKey(PcScan::PageUp)},   {6, ScanKey(PcScan::PageDown)}, {11, FunctionKey(1)},
        {12, FunctionKey(2)},         {13, FunctionKey(3)},        {14, FunctionKey(4)},
        {15, FunctionKey(5)},         {17, FunctionKey(6)},        {18, FunctionKey(7)},
        {19, FunctionKey(8)},         {20, FunctionKey(9)},        {21, FunctionKey(10)},
        {23, FunctionKey(11)},        {24, FunctionKey(12)}};
    // For example, 5 gives ESC [ 5 ~ for PageUp. The list has no 16 or 22, so ESC [ 16 ~ is found
    // by no entry here.
    for (const auto& [Number, Key] : Numbered) Add("[" + std::to_string(Number) + "~", Key);
    // The Linux console's F1-F5.
    for (int Number = 1; Number <= 5; ++Number) Add(std::string("[[") + static_cast<char>('A' + Number - 1), FunctionKey(Number));
    // The keypad in application mode: its digits, Enter and operators as their characters.
    for (char Digit = '0'; Digit <= '9'; ++Digit) Add(std::string("O") + static_cast<char>('p' + (Digit - '0')), CharacterKey(Digit));
    // These finals after "O" send the key's character. "OM", the keypad Enter, becomes '\r', the
    // same byte as the main Enter key.
    const std::pair<char, char> Keypad[] = {{'M', '\r'}, {'j', '*'}, {'k', '+'}, {'l', ','},
                                            {'m', '-'},  {'n', '.'}, {'o', '/'}, {'X', '='}};
    for (const auto& [Final, Character] : Keypad) Add(std::string("O") + Final, CharacterKey(Character));
    return Table;
}

}  // namespace

// The table is built once, on the first call. Every later call returns that same table, which
// DecodeEscape and AddTableKey search.
const KeyTable& BuiltInKeyTable() {
    static const KeyTable Table = MakeBuiltInKeyTable();
    return Table;
}

// The terminal's sequences go ahead of the built-in ones, so a terminal spelling wins on a match
// of equal length. Only entries that start with ESC and are 2 to LongestKeySequence bytes long are
// kept, since the decoder only looks up sequences that begin with ESC.
KeyTable TerminalKeyTable(const std::vector<KeySequence>& Terminal) {
    KeyTable Table;
    for (const KeySequence& Each : Terminal)
        if (Each.Bytes.size() >= 2 && Each.Bytes.size() <= LongestKeySequence && Each.Bytes[0] == '\x1b')
            Table.push_back(Each);
    const KeyTable& BuiltIn = BuiltInKeyTable();
    Table.insert(Table.end(), BuiltIn.begin(), BuiltIn.end());
    return Table;
}

// Each terminfo key name is mapped to a PC key. The shifted forms (kLFT, kHOM, kPRV and the like)
// and the scroll keys kri and kind give the plain key, so the modifier is dropped. The keypad
// Enter, kent, is '\r'.
const std::array<KeyCapability, 33> KeyCapabilities{{
    {"kcuu1", ScanKey(PcScan::Up)},       {"kcud1", ScanKey(PcScan::Down)},   {"kcub1", ScanKey(PcScan::Left)},
    {"kcuf1", ScanKey(PcScan::Right)},    {"khome", ScanKey(PcScan::Home)},   {"kend", ScanKey(PcScan::End)},
    {"kpp", ScanKey(PcScan::PageUp)},     {"knp", ScanKey(PcScan::PageDown)}, {"kich1", ScanKey(PcScan::Insert)},
    {"kdch1", ScanKey(PcScan::Delete)},   {"kf1", FunctionKey(1)},          {"kf2", FunctionKey(2)},
    {"kf3", FunctionKey(3)},            {"kf4", FunctionKey(4)},          {"kf5", FunctionKey(5)},
    {"kf6", FunctionKey(6)},            {"kf7", FunctionKey(7)},          {"kf8", FunctionKey(8)},
    {"kf9", FunctionKey(9)},            {"kf10", FunctionKey(10)},        {"kf11", FunctionKey(11)},
    {"kf12", FunctionKey(12)},          {"kri", ScanKey(PcScan::Up)},       {"kind", ScanKey(PcScan::Down)},
    {"kLFT", ScanKey(PcScan::Left)},      {"kRIT", ScanKey(PcScan::Right)},   {"kHOM", ScanKey(PcScan::Home)},
    {"kEND", ScanKey(PcScan::End)},       {"kPRV", ScanKey(PcScan::PageUp)},  {"kNXT", ScanKey(PcScan::PageDown)},
    {"kIC", ScanKey(PcScan::Insert)},     {"kDC", ScanKey(PcScan::Delete)},   {"kent", CharacterKey('\r')},
}};

}  // namespace orvex::platform
