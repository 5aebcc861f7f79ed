/*
 * Runs a table of key presses through pcKeyOfPress and compares both strings of the PcKey it
 * returns with the row's. A press is the character the layout typed and the place of the key,
 * named by what a US keyboard has there. The rows pin down when the command follows the place
 * instead of the typed character: on an unshifted digit key, and on a letter key that types a
 * letter outside the Latin alphabet.
 */
#include "platform/core/layout_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace kez {
namespace {

// The place is named by the unshifted US character even when Shift is down: the flags, Shift and
// then AltGr, carry the modifiers, so a capital D is shifted('d').
constexpr KeyPlace at(char us) { return {us, false, false}; }
constexpr KeyPlace shifted(char us) { return {us, true, false}; }
constexpr KeyPlace withAltGraph(char us) { return {us, false, true}; }
// With no place to go by, the command can only be what was typed: '-' here stays "-", while '-' at
// the French sixth key gives "6".
constexpr KeyPlace nowhere{};  // a key off the number row and the letters

struct LayoutCase {
  // Used only in failure messages; pcKeyOfPress is not told the layout, so a row must hold for its
  // character and place alone.
  const char* layout;
  const char* what;
  // 0 stands for a press that types no character, as a dead key does; both strings are then empty,
  // even at a digit's place.
  char32_t typed;
  KeyPlace place;
  // One CP437 byte, or empty where the code page lacks the character, as for the Cyrillic letters.
  std::string asTyped;    // what a name takes
  // With Shift the place gives a capital: 'Т' at shifted('n') is "N". A Latin letter keeps its
  // label wherever it sits, so French 'a' at the US Q is "a".
  std::string asCommand;  // what a command or a number takes
};

// Keys of five layouts: what the label types, where the key is, and the two
// ways the game reads it. CP437 codes written out: é 130, è 138, ç 135,
// à 133, É 144, ö 148, ß 225, ² 253, δ 235.
const LayoutCase layoutCases[] = {
    {"us", "a letter", U'd', at('d'), "d", "d"},
    {"us", "a capital", U'D', shifted('d'), "D", "D"},
    {"us", "a digit", U'1', at('1'), "1", "1"},
    {"us", "Shift and the first key", U'!', shifted('1'), "!", "!"},
    {"us", "the minus key", U'-', nowhere, "-", "-"},
    {"fr", "the first key", U'&', at('1'), "&", "1"},
    {"fr", "the second", U'é', at('2'), "\x82", "2"},
    {"fr", "the third", U'"', at('3'), "\"", "3"},
    {"fr", "the sixth", U'-', at('6'), "-", "6"},
    {"fr", "the seventh", U'è', at('7'), "\x8a", "7"},
    {"fr", "the eighth", U'_', at('8'), "_", "8"},
    {"fr", "the ninth", U'ç', at('9'), "\x87", "9"},
    {"fr", "the tenth", U'à', at('0'), "\x85", "0"},
    {"fr", "the second with Caps Lock", U'É', at('2'), "\x90", "2"},
    {"fr", "Shift and the first key", U'1', shifted('1'), "1", "1"},
    {"fr", "AltGr and the second key", U'~', withAltGraph('2'), "~", "~"},
    {"fr", "A where a US keyboard has Q", U'a', at('q'), "a", "a"},
    {"fr", "Q where a US keyboard has A", U'q', at('a'), "q", "q"},
    {"fr", "the minus of the keypad", U'-', nowhere, "-", "-"},
    {"de", "Z where a US keyboard has Y", U'z', at('y'), "z", "z"},
    {"de", "Y where a US keyboard has Z", U'y', at('z'), "y", "y"},
    {"de", "a digit", U'3', at('3'), "3", "3"},
    {"de", "Shift and the second key", U'"', shifted('2'), "\"", "\""},
    {"de", "AltGr and the second key", U'²', withAltGraph('2'), "\xfd", "\xfd"},
    {"de", "AltGr and the seventh key", U'{', withAltGraph('7'), "{", "{"},
    {"de", "ö", U'ö', nowhere, "\x94", "\x94"},
    {"de", "ß", U'ß', nowhere, "\xe1", "\xe1"},
    {"de", "AltGr and E: the euro sign, which CP437 lacks", U'€', withAltGraph('e'), "", ""},
    {"ru", "the D key", U'в', at('d'), "", "d"},
    {"ru", "the Y key", U'н', at('y'), "", "y"},
    {"ru", "Shift and the N key", U'Т', shifted('n'), "", "N"},
    {"ru", "the P key", U'з', at('p'), "", "p"},
    {"ru", "the K key", U'л', at('k'), "", "k"},
    {"ru", "the Q key", U'й', at('q'), "", "q"},
    {"ru", "the B key", U'и', at('b'), "", "b"},
    {"ru", "the G key", U'п', at('g'), "", "g"},
    {"ru", "the R key", U'к', at('r'), "", "r"},
    {"ru", "the X key", U'ч', at('x'), "", "x"},
    {"ru", "a digit", U'1', at('1'), "1", "1"},
    {"ru", "the full stop of the slash key", U'.', nowhere, ".", "."},
    {"ru", "ё, off the letter keys", U'ё', nowhere, "", ""},
    {"dvorak", "D where a US keyboard has H", U'd', at('h'), "d", "d"},
    {"dvorak", "Y where a US keyboard has T", U'y', at('t'), "y", "y"},
    {"dvorak", "X where a US keyboard has B", U'x', at('b'), "x", "x"},
    {"dvorak", "a digit", U'7', at('7'), "7", "7"},
    {"gr", "δ, which CP437 has, at D", U'δ', at('d'), "\xeb", "d"},
    {"any", "a dead key", 0, at('2'), "", ""},
    {"any", "a symbol CP437 lacks at a letter key", U'€', at('e'), "", ""},
};

TEST(LayoutKeys, EachLayoutTypesItsLabelsAndGivesCommandsAndNumbersByPlace) {
  for (const LayoutCase& c : layoutCases) {
    PcKey key = pcKeyOfPress(c.typed, c.place);
    EXPECT_EQ(key.typed, c.asTyped) << c.layout << ", " << c.what << ": as typed";
    EXPECT_EQ(key.command, c.asCommand) << c.layout << ", " << c.what << ": as a command";
  }
}

}  // namespace
}  // namespace kez
