// Headers of editor/ are for the editor and what stands on it; world, display and platform
// never include them.
#pragma once
#ifdef KOV_BELOW_EDITOR
#error "A file below editor/ includes a header of editor/: dependencies run world <- display <- editor <- app."
#endif
