// The input field's key loop. The edit area's screen cells are the only copy
// of the text while it is edited; every edit reads them back.
#include "widgets/input_field.h"

#include <algorithm>
#include <array>

#include "console/keys.h"
#include "console/values.h"
#include "widgets/key_bindings.h"
#include "widgets/next_key.h"

namespace sweatly {

// The places this file raises errors from (console/error_places.h).
using enum ErrorPlace;

namespace {

// The insert mode's indicator and where it stands, over the top frame line.
const Text kInsertIndicator = "INS";
constexpr int kIndicatorRow = 1;
constexpr int kIndicatorColumn = 60;

// The keys that end the field, with the code reported in exit_key.
const std::array<KeyBinding<int16_t>, 4>& ExitKeys() {
  static const std::array<KeyBinding<int16_t>, 4> keys{{
      {CharacterKey(code::kEnter), kExitEnter},  // Enter: the edit area becomes the text
      {CharacterKey(code::kEsc), kExitEsc},      // Esc: the text keeps its value
      {ExtendedKey(scan::kDown), kExitDown},     // Down: the text keeps its value
      {ExtendedKey(scan::kUp), kExitUp},         // Up: the text keeps its value
  }};
  return keys;
}

// Printable: a key of one character, from blank to tilde.
bool IsPrintable(const Text& key) {
  return TextLength(key) == 1 && key[0] >= ' ' && key[0] <= '~';
}

class Field {
 public:
  Field(Console& console, const InputFieldLayout& layout)
      : console_(console), layout_(layout), row_(layout.row) {}

  void Start(const Text& prompt, const Text& text) {
    console_.SetCursor(row_, layout_.column, kFieldPromptCursor);
    console_.ShowCursor(1);
    console_.WriteText(prompt);
    first_ = console_.CursorColumn();
    last_ = std::min(first_ + TextLength(text) - 1, ScreenState::kColumns);
    SetEditColors();
    console_.SetCursor(row_, first_, kFieldFirstCell);
    console_.ShowCursor(1);
    console_.WriteText(text);
    console_.SetCursor(row_, first_, kFieldStart);
  }

  // The characters of the edit area, left to right, leaving out column skip.
  Text Cells(int skip = 0) {
    Text cells;
    for (int column = first_; column <= last_; ++column) {
      if (column != skip)
        cells += CharText(console_.CharAt(row_, column, kFieldCellRead), kFieldCellText);
    }
    return cells;
  }

  void SetBaseColors() {
    console_.SetColor(layout_.base_foreground, layout_.base_background, kFieldBaseColors);
  }

  void Left() {
    const int c = console_.CursorColumn();
    if (c > first_) console_.SetCursor(row_, c - 1, kFieldLeft);
  }

  void Right() {
    if (HasCells())
      console_.SetCursor(row_, std::min(console_.CursorColumn() + 1, last_), kFieldRight);
  }

  void Home() { console_.SetCursor(row_, first_, kFieldHome); }

  void End() {
    if (HasCells()) console_.SetCursor(row_, last_, kFieldEnd);
  }

  // The character under the cursor goes, the rest of the area closes up and
  // the last cell becomes blank; the cursor stays.
  void Delete() {
    if (!HasCells()) return;
    const int c = console_.CursorColumn();
    const Text work = Join(Cells(c), " ", kFieldDeleteJoin);
    console_.SetCursor(row_, first_, kFieldDeleteWrite);
    console_.WriteText(work);
    console_.SetCursor(row_, c, kFieldDeleteBack);
  }

  // Blanks the cell left of the cursor and moves onto it; nothing else moves.
  void Backspace() {
    const int c = console_.CursorColumn();
    if (c <= first_) return;
    console_.SetCursor(row_, c - 1, kFieldBackspace);
    console_.WriteText(" ");
    console_.SetCursor(row_, c - 1, kFieldBackspaceBack);
  }

  void ToggleInsert() {
    const int c = console_.CursorColumn();
    insert_mode_ = !insert_mode_;
    SetBaseColors();
    console_.SetCursor(kIndicatorRow, kIndicatorColumn, kInsertIndicatorCursor);
    console_.ShowCursor(0);
    console_.WriteText(insert_mode_
                           ? kInsertIndicator
                           : RepeatChar(TextLength(kInsertIndicator), ' ', kInsertIndicatorBlanks));
    console_.SetCursor(row_, c, kInsertIndicatorBack);
    console_.ShowCursor(1);
    SetEditColors();
  }

  // Carries out an editing key; keys the field does not know do nothing.
  void Act(const Text& key) {
    if (const Action* action = FindKey(EditKeys(), key)) return (this->*(*action))();
    if (IsPrintable(key)) Type(key);
  }

 private:
  using Action = void (Field::*)();

  // The editing keys, matched exactly against the key text.
  static const std::array<KeyBinding<Action>, 7>& EditKeys() {
    static const std::array<KeyBinding<Action>, 7> keys{{
        {ExtendedKey(scan::kLeft), &Field::Left},             // one cell left, not past the first
        {ExtendedKey(scan::kRight), &Field::Right},           // one cell right, not past the last
        {ExtendedKey(scan::kHome), &Field::Home},             // to the first cell
        {ExtendedKey(scan::kEnd), &Field::End},               // to the last cell
        {ExtendedKey(scan::kDelete), &Field::Delete},         // close up over the cursor cell
        {ExtendedKey(scan::kInsert), &Field::ToggleInsert},   // insert or overwrite
        {CharacterKey(code::kBackspace), &Field::Backspace},  // blank the cell before
    }};
    return keys;
  }

  void SetEditColors() {
    console_.SetColor(layout_.edit_foreground, layout_.edit_background, kFieldEditColors);
  }

  bool HasCells() const { return last_ >= first_; }

  void Type(const Text& key) {
    if (!HasCells()) return;
    if (insert_mode_) {
      Insert(key);
    } else {
      Overwrite(key);
    }
  }

  // Shifts the cells from the cursor one right, losing the last one, and puts
  // key at the cursor. On the last cell nothing changes and key is dropped.
  void Insert(const Text& key) {
    const int c = console_.CursorColumn();
    Text work;
    for (int column = first_; column < last_; ++column) {
      if (column == c) work += key;
      work += CharText(console_.CharAt(row_, column, kFieldInsertRead), kFieldInsertText);
    }
    console_.SetCursor(row_, first_, kFieldInsertWrite);
    console_.WriteText(work);
    console_.SetCursor(row_, c < last_ ? c + 1 : c, kFieldInsertNext);
  }

  // Replaces the character at the cursor; on the last cell the cursor stays.
  void Overwrite(const Text& key) {
    const int c = console_.CursorColumn();
    console_.WriteText(key);
    if (c >= last_) console_.SetCursor(row_, last_, kFieldOverwriteLast);
  }

  Console& console_;
  const InputFieldLayout& layout_;
  int row_;
  int first_ = 1;
  int last_ = 0;
  bool insert_mode_ = false;
};

}  // namespace

void InputField(Console& console, const InputFieldLayout& layout, const Text& prompt, Text& text,
                int16_t& exit_key) {
  Field field(console, layout);
  field.Start(prompt, text);
  for (;;) {
    const Text key = NextKey(console);
    if (const int16_t* exit = FindKey(ExitKeys(), key)) {
      if (*exit == kExitEnter) text = field.Cells();
      field.SetBaseColors();
      exit_key = *exit;
      return;
    }
    field.Act(key);
  }
}

}  // namespace sweatly
