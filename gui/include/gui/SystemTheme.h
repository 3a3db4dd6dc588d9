#pragma once

// The system's colour scheme, asked before the application picks its style.

namespace Gui::SystemTheme {

// Whether the desktop uses a dark scheme; this platform reports none, so the
// default style and palette stay.
bool isDarkMode();

}  // namespace Gui::SystemTheme
