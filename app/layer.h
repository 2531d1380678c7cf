// Headers of app/ are for app/ and the programs and tests on top of it; the layers below
// (world, display, platform, editor, dialogs, help) never include them.
#pragma once
#ifdef KOV_BELOW_APP
#error "A file below app/ includes a header of app/: dependencies run world <- display <- editor <- app."
#endif
