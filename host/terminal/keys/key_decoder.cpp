#include "host/terminal/keys/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "console/ports.h"
#include "host/common/alt_keys.h"
#include "host/common/cp437.h"
#include "host/terminal/keys/key_table.h"

namespace sweatly {
namespace {

constexpr unsigned char kEsc = 0x1B;
constexpr unsigned char kBel = 0x07;
constexpr unsigned char kDel = 0x7F;
constexpr uint8_t kCtrlAtScan = 3;  // Ctrl-@, the key that types NUL
constexpr int kMouseReportBytes = 3;

bool IsFinal(unsigned char byte) {
  return byte >= 0x40 && byte <= 0x7E;
}
bool IsParameter(unsigned char byte) {
  return byte >= 0x30 && byte <= 0x3F;
}
bool IsIntermediate(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x2F;
}
bool IsDigit(unsigned char byte) {
  return byte >= '0' && byte <= '9';
}
bool IsPrintable(unsigned char byte) {
  return byte >= 0x20 && byte <= 0x7E;
}
bool IsStringIntroducer(unsigned char byte) {
  return byte == ']' || byte == 'P' || byte == '_' || byte == '^';  // OSC, DCS, APC, PM
}

// The first two numbers of "n;m;..." (an empty one is 0) and how many there
// are, or nothing when text holds anything but digits and semicolons. Large
// numbers stop growing. Read with no allocation: a key's sequence is read
// for every key.
struct Numbers {
  std::array<int, 2> first_two{};
  size_t count = 1;
};
std::optional<Numbers> ReadNumbers(std::string_view text) {
  Numbers numbers;
  int number = 0;
  for (char c : text) {
    if (c == ';') {
      if (numbers.count <= numbers.first_two.size()) numbers.first_two[numbers.count - 1] = number;
      ++numbers.count;
      number = 0;
    } else if (IsDigit(c)) {
      number = std::min(number * 10 + (c - '0'), 100000);
    } else {
      return std::nullopt;
    }
  }
  if (numbers.count <= numbers.first_two.size()) numbers.first_two[numbers.count - 1] = number;
  return numbers;
}

// The key of a CSI sequence without private marker or intermediates.
Key CsiKey(std::string_view parameters, char final) {
  auto numbers = ReadNumbers(parameters);
  if (!numbers) return {};
  int first = numbers->first_two[0];
  bool numbered = final == '~' || final == '^' || final == '@' || final == '$';
  if (numbered) return SequenceKey(SequenceForm::kCsiNumber, first, '~');
  if (first > 1) return {};  // ESC [ 1 ; m A is a modified key; ESC [ 2 A is none
  return SequenceKey(SequenceForm::kCsi, 0, final);
}

// A reply to a DEC private mode query: ESC [ ? mode ; state $ y.
std::optional<KeyDecoder::ModeReport> ReadModeReport(std::string_view parameters, char final) {
  if (final != 'y' || parameters.size() < 2 || parameters.front() != '?' ||
      parameters.back() != '$') {
    return std::nullopt;
  }
  auto numbers = ReadNumbers(parameters.substr(1, parameters.size() - 2));
  if (!numbers || numbers->count != 2) return std::nullopt;
  return KeyDecoder::ModeReport{numbers->first_two[0], numbers->first_two[1]};
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A reply to a capability query, the string of DCS 1 + r 726570 = ... ST
// (what follows "=" may be cut off: only the name is read).
std::optional<KeyDecoder::CapabilityReport> ReadCapabilityReport(std::string_view text) {
  if (text.size() < 3 || (text[0] != '0' && text[0] != '1') || text.substr(1, 2) != "+r") {
    return std::nullopt;
  }
  std::string_view hex = text.substr(3);
  hex = hex.substr(0, hex.find_first_of("=;"));
  if (hex.empty() || hex.size() % 2 != 0) return std::nullopt;
  KeyDecoder::CapabilityReport report{"", text[0] == '1'};
  for (size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]);
    const int low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    report.name += char(high * 16 + low);
  }
  return report;
}

}  // namespace

void KeyDecoder::Feed(std::string_view bytes, KeySink& keys) {
  for (char c : bytes) {
    // A byte is taken at most twice: a state that refuses it hands over to
    // one that takes every byte.
    while (!Step(static_cast<unsigned char>(c), keys)) {
    }
  }
}

void KeyDecoder::Timeout(KeySink& keys) {
  switch (state_) {
    case State::kEscape:
      Emit(Key::Character(code::kEsc), keys);
      break;
    case State::kEscapeEscape:
      Emit(Key::Character(code::kEsc), keys);
      Emit(Key::Character(code::kEsc), keys);
      break;
    case State::kCsi:
    case State::kSs3:
    case State::kString:
      Abandon(keys);
      break;
    default:
      break;
  }
  state_ = State::kGround;
}

std::vector<KeyDecoder::ModeReport> KeyDecoder::TakeModeReports() {
  return std::exchange(mode_reports_, {});
}

std::vector<KeyDecoder::CapabilityReport> KeyDecoder::TakeCapabilityReports() {
  return std::exchange(capability_reports_, {});
}

bool KeyDecoder::Step(unsigned char byte, KeySink& keys) {
  switch (state_) {
    case State::kGround:
      return StepGround(byte, keys);
    case State::kEscape:
      return StepEscape(byte, keys);
    case State::kEscapeEscape:
      return StepEscapeEscape(byte, keys);
    case State::kCsi:
      return StepCsi(byte, keys);
    case State::kSs3:
      return StepSs3(byte, keys);
    case State::kLinuxFunction:
      return StepLinuxFunction(byte, keys);
    case State::kString:
      return StepString(byte);
    case State::kStringEscape:
      return StepStringEscape(byte);
    case State::kMouse:
      return StepMouse();
    case State::kUtf8:
      return StepUtf8(byte, keys);
  }
  return true;
}

bool KeyDecoder::StepGround(unsigned char byte, KeySink& keys) {
  if (byte == kEsc) {
    state_ = State::kEscape;
  } else if (byte == 0) {
    Emit(Key::Extended(kCtrlAtScan), keys);
  } else if (byte == kDel) {
    Emit(Key::Character(code::kBackspace), keys);
  } else if (byte < 0x80) {
    Emit(Key::Character(byte), keys);
  } else {
    BeginCharacter(byte, false);
  }
  return true;
}

bool KeyDecoder::StepEscape(unsigned char byte, KeySink& keys) {
  state_ = State::kGround;
  if (byte == kEsc) {
    state_ = State::kEscapeEscape;
  } else if (byte == '[') {
    BeginSequence(State::kCsi, byte, false);
  } else if (byte == 'O') {
    BeginSequence(State::kSs3, byte, false);
  } else if (IsStringIntroducer(byte)) {
    BeginSequence(State::kString, byte, false);
  } else if (auto key = SequenceKey(SequenceForm::kEscapeByte, 0, char(byte)); !key.IsNone()) {
    Emit(key, keys);
  } else if (IsPrintable(byte)) {
    Emit(AltKey(char(byte)), keys);
  } else if (byte >= 0x80) {
    BeginCharacter(byte, true);
  }
  // Alt with a control key has no scan code of its own: dropped.
  return true;
}

bool KeyDecoder::StepEscapeEscape(unsigned char byte, KeySink& keys) {
  if (byte == '[') {
    BeginSequence(State::kCsi, byte, true);
    return true;
  }
  if (byte == 'O') {
    BeginSequence(State::kSs3, byte, true);
    return true;
  }
  Emit(Key::Character(code::kEsc), keys);
  state_ = State::kEscape;
  return false;
}

bool KeyDecoder::StepCsi(unsigned char byte, KeySink& keys) {
  if (length_ == 0 && byte == '[') {
    state_ = State::kLinuxFunction;
    ++length_;
    return true;
  }
  if (IsParameter(byte) || IsIntermediate(byte)) {
    if (RxvtShiftFinal(byte)) {
      FinishCsi(char(byte), keys);
    } else {
      KeepParameter(byte);
    }
    return true;
  }
  if (!IsFinal(byte)) return Abandon(keys);
  if (byte == 'M' && length_ == 0) {
    // A mouse report: ESC [ M and three raw bytes.
    state_ = State::kMouse;
    mouse_bytes_left_ = kMouseReportBytes;
    return true;
  }
  FinishCsi(char(byte), keys);
  return true;
}

bool KeyDecoder::StepSs3(unsigned char byte, KeySink& keys) {
  if (IsDigit(byte) || byte == ';') {
    KeepParameter(byte);
    return true;
  }
  if (!IsFinal(byte)) return Abandon(keys);
  FinishSs3(char(byte), keys);
  return true;
}

bool KeyDecoder::StepLinuxFunction(unsigned char byte, KeySink& keys) {
  if (!IsFinal(byte)) return Abandon(keys);
  state_ = State::kGround;
  Emit(SequenceKey(SequenceForm::kLinuxFunction, 0, char(byte)), keys);
  return true;
}

bool KeyDecoder::StepString(unsigned char byte) {
  if (byte == kBel) {
    FinishString();
  } else if (byte == kEsc) {
    state_ = State::kStringEscape;
  } else if (introducer_ == 'P') {
    KeepParameter(byte);  // a device control string may be a reply
  } else {
    ++length_;
  }
  return true;
}

bool KeyDecoder::StepStringEscape(unsigned char byte) {
  if (byte == '\\') {  // ST, the string terminator
    FinishString();
    return true;
  }
  // Any other Esc ends the string and begins a sequence of its own.
  state_ = State::kEscape;
  return false;
}

bool KeyDecoder::StepMouse() {
  if (--mouse_bytes_left_ == 0) state_ = State::kGround;
  return true;
}

bool KeyDecoder::StepUtf8(unsigned char byte, KeySink& keys) {
  Utf8Reader::Step step = utf8_.Next(byte);
  if (step == Utf8Reader::Step::kMore) return true;
  state_ = State::kGround;
  if (step == Utf8Reader::Step::kBroken) return false;
  // Alt with a character beyond ASCII has no scan code: dropped.
  auto code = UnicodeToCp437(utf8_.Scalar());
  if (code && *code >= 0x80 && !alt_character_) Emit(Key::Character(*code), keys);
  return true;
}

void KeyDecoder::BeginSequence(State state, unsigned char introducer, bool after_extra_esc) {
  state_ = state;
  introducer_ = introducer;
  after_extra_esc_ = after_extra_esc;
  length_ = 0;
  parameters_.clear();
  overlong_ = false;
}

void KeyDecoder::BeginCharacter(unsigned char lead, bool with_alt) {
  // A byte that cannot begin a character is dropped alone.
  if (!utf8_.Start(lead)) return;
  state_ = State::kUtf8;
  alt_character_ = with_alt;
}

void KeyDecoder::KeepParameter(unsigned char byte) {
  ++length_;
  if (parameters_.size() < kMaxParameters) {
    parameters_.push_back(char(byte));
  } else {
    overlong_ = true;
  }
}

bool KeyDecoder::RxvtShiftFinal(unsigned char byte) const {
  // rxvt ends its Shift forms with '$' (ESC [ 2 $); elsewhere '$' is an
  // intermediate byte, as in the mode report ESC [ ? 2026 ; 2 $ y.
  return byte == '$' && !parameters_.empty() && !overlong_ &&
         std::all_of(parameters_.begin(), parameters_.end(), IsDigit);
}

void KeyDecoder::FinishCsi(char final, KeySink& keys) {
  state_ = State::kGround;
  if (overlong_) return;
  if (auto report = ReadModeReport(parameters_, final)) {
    if (mode_reports_.size() < kMaxReports) mode_reports_.push_back(*report);
    return;
  }
  Emit(CsiKey(parameters_, final), keys);
}

void KeyDecoder::FinishString() {
  state_ = State::kGround;
  if (introducer_ != 'P') return;
  // A reply cut short within its name is no reply.
  if (overlong_ && parameters_.find_first_of("=;") == std::string::npos) return;
  auto report = ReadCapabilityReport(parameters_);
  if (report && capability_reports_.size() < kMaxReports) capability_reports_.push_back(*report);
}

void KeyDecoder::FinishSs3(char final, KeySink& keys) {
  state_ = State::kGround;
  Emit(SequenceKey(SequenceForm::kSs3, 0, final), keys);
}

bool KeyDecoder::Abandon(KeySink& keys) {
  bool bare = length_ == 0 && state_ != State::kLinuxFunction;
  state_ = State::kGround;
  if (bare) {
    if (after_extra_esc_) Emit(Key::Character(code::kEsc), keys);
    Emit(AltKey(char(introducer_)), keys);
  }
  return false;
}

void KeyDecoder::Emit(Key key, KeySink& keys) {
  if (!key.IsNone()) keys.Add(key);
}

}  // namespace sweatly
