// Picks how to render for a terminal from what its environment says about it.
#pragma once

#include "host/terminal/render/render_options.h"

namespace sweatly {

// The environment values that tell what a terminal can show; a null pointer
// is a variable that is not set.
struct TerminalDescription {
  const char* term = nullptr;          // TERM
  const char* colorterm = nullptr;     // COLORTERM
  const char* no_color = nullptr;      // NO_COLOR
  const char* codeset = nullptr;       // the locale's character set (nl_langinfo(CODESET))
  const char* term_program = nullptr;  // TERM_PROGRAM: the terminal program, where it says
};

// Colours: NO_COLOR set and not empty gives monochrome; else COLORTERM
// truecolor or 24bit gives exact colours; else a TERM naming 256 colours the
// 256-colour palette; else what the terminal family is known to have
// (monochrome on DEC's terminals, the sixteen basic colours when unknown).
// Characters: a UTF-8 codeset gives Unicode glyphs; else the DEC
// line-drawing set on terminals known to have it, ASCII stand-ins on all
// others. Erasing with the background colour where the family has it. REP
// is never on at first; on families that take the query silently the host
// asks for it. The query for synchronized output goes to every family that
// takes it silently. A terminal program known to show queries as text
// (TERM_PROGRAM) is sent neither.
RenderOptions ChooseRenderOptions(const TerminalDescription& terminal);

}  // namespace sweatly
