// Headers of editor/ are for the editor and what stands on it; world, display and platform
// never include them, nor do the dialogs and the help viewer (but for the widget-free
// editor/boardedit/, which includes no header of its own layer).
#pragma once
#ifdef KOV_BELOW_EDITOR
#error "A file below editor/ includes a header of editor/: dependencies run world <- display <- dialogs/help <- editor <- app."
#endif
