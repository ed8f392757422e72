// Turns the bytes a terminal sends into keys: a character code, or the PC
// scan code of a key without one.
//
// - Printable ASCII is itself; CR is Enter (13); DEL and BS are Backspace
//   (8); other control bytes are their own code, NUL is Ctrl-@ (scan code 3).
// - Known escape sequences (key_table.h) become their key; modified forms
//   are the plain key. Any other sequence is read to its end and dropped:
//   CSI to its final byte, SS3 with its one final byte, OSC, DCS, APC and PM
//   strings to BEL or ST, mouse reports with their three bytes.
// - ESC and a character key is Alt with that key (its scan code), or
//   nothing when that key has no Alt scan code; ESC and a control key is
//   dropped likewise. ESC [ and ESC O not followed by a sequence byte (or by
//   nothing in time) are Alt-[ (dropped) and Alt-O; ESC P alone is Alt-P.
// - ESC ESC: the first Esc is a key and the second starts again, except
//   that ESC ESC followed by a sequence is that sequence's key (Alt with a
//   cursor or function key on rxvt).
// - A UTF-8 character is its code page 437 code (128-255) where it has one
//   and is dropped otherwise; the glyphs of the control codes are not
//   control keys. Ill-formed UTF-8 is dropped byte by byte and the bytes
//   after it are read afresh.
// - A terminal's reply to a DEC private mode query (DECRQM) or to a
//   capability query (XTGETTCAP) is kept apart, never a key.
//
// Bytes may arrive in pieces cut anywhere: the keys are the same as if they
// had come whole.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/ports.h"
#include "host/common/key_queue.h"
#include "host/common/utf8_reader.h"

namespace sweatly {

class KeyDecoder {
 public:
  // How long the host waits for the rest of a sequence before it calls
  // Timeout; a lone Esc is thus reported within 50 ms.
  static constexpr int kEscTimeoutMs = 40;
  // The DEC private mode of synchronized output.
  static constexpr int kSynchronizedOutputMode = 2026;

  // The terminal's answer to ESC [ ? mode $ p: state 0 for a mode it does not
  // know, 1 set, 2 reset, 3 permanently set, 4 permanently reset.
  struct ModeReport {
    int mode = 0;
    int state = 0;
    bool operator==(const ModeReport&) const = default;
  };

  // The terminal's answer to DCS + q name ST: DCS 1 + r name = value ST for a
  // capability it has, DCS 0 + r name ST for one it has not. The name is the
  // capability's (decoded from the reply's hexadecimal).
  struct CapabilityReport {
    std::string name;
    bool known = false;
    bool operator==(const CapabilityReport&) const = default;
  };

  // Decodes bytes as they arrive; complete keys are appended to keys in order.
  // Bytes of an unfinished sequence are kept for the next call.
  void Feed(std::string_view bytes, KeySink& keys);
  // True while bytes of an unfinished sequence (or a lone Esc) are held.
  bool Pending() const { return state_ != State::kGround; }
  // No more bytes came in time: a held lone Esc becomes the Esc key (ESC ESC
  // two of them), a bare ESC O or ESC P Alt-O or Alt-P, and any other
  // unfinished sequence is dropped.
  void Timeout(KeySink& keys);
  // Reports of each kind kept between two takes, those beyond dropped: the
  // host asks one question of each, and a terminal that sends answers
  // without end uses no memory for them.
  static constexpr size_t kMaxReports = 8;
  // The mode reports decoded since the last call, oldest first.
  std::vector<ModeReport> TakeModeReports();
  // The capability reports decoded since the last call, oldest first.
  std::vector<CapabilityReport> TakeCapabilityReports();

 private:
  enum class State {
    kGround,         // between keys
    kEscape,         // after an Esc
    kEscapeEscape,   // after two Escs
    kCsi,            // inside ESC [
    kSs3,            // inside ESC O
    kLinuxFunction,  // after ESC [ [
    kString,         // inside an OSC, DCS, APC or PM string
    kStringEscape,   // after an Esc inside a string
    kMouse,          // the raw bytes of a mouse report
    kUtf8,           // inside a multibyte character
  };

  // Parameter bytes kept of one CSI or SS3; a longer one is read but unknown.
  static constexpr size_t kMaxParameters = 32;

  // Each Step takes one byte and returns false when the byte was not taken
  // (it ended a broken sequence) and must be read again in the new state.
  bool Step(unsigned char byte, KeySink& keys);
  bool StepGround(unsigned char byte, KeySink& keys);
  bool StepEscape(unsigned char byte, KeySink& keys);
  bool StepEscapeEscape(unsigned char byte, KeySink& keys);
  bool StepCsi(unsigned char byte, KeySink& keys);
  bool StepSs3(unsigned char byte, KeySink& keys);
  bool StepLinuxFunction(unsigned char byte, KeySink& keys);
  bool StepString(unsigned char byte);
  bool StepStringEscape(unsigned char byte);
  void FinishString();
  bool StepMouse();
  bool StepUtf8(unsigned char byte, KeySink& keys);

  void BeginSequence(State state, unsigned char introducer, bool after_extra_esc);
  void BeginCharacter(unsigned char lead, bool with_alt);
  void KeepParameter(unsigned char byte);
  bool RxvtShiftFinal(unsigned char byte) const;
  void FinishCsi(char final, KeySink& keys);
  void FinishSs3(char final, KeySink& keys);
  // Ends a sequence that cannot go on; if nothing followed its introducer,
  // the Esc and the introducer were Alt with that key after all.
  bool Abandon(KeySink& keys);
  void Emit(Key key, KeySink& keys);

  State state_ = State::kGround;
  unsigned char introducer_ = 0;  // the byte after Esc that opened the sequence
  bool after_extra_esc_ = false;  // the sequence followed ESC ESC
  size_t length_ = 0;             // bytes taken after the introducer
  std::string parameters_;        // parameter and intermediate bytes kept
  bool overlong_ = false;         // more than kMaxParameters of them came
  int mouse_bytes_left_ = 0;
  Utf8Reader utf8_;
  bool alt_character_ = false;  // the character being read followed an Esc
  std::vector<ModeReport> mode_reports_;
  std::vector<CapabilityReport> capability_reports_;
};

}  // namespace sweatly
