// The element list of the tool panel: section headers ("-====== ITEMS ======-") and entries
// "[cc] Name" in the fixed order the drop-down shows them, with lookups by name.
#pragma once
#include "editor/layer.h"
#include <string>
#include <vector>

// The 74 entries in display order.
const std::vector<std::string>& ElementListEntries();

// Element code of entry `index` (the two digits between the brackets); -1 for a header or
// an index outside the list.
int ElementEntryCode(int index);

// Index of the first entry whose name (the text after "[cc] ") equals eName ignoring
// letter case; -1 if none.
int ElementFromName(const std::string& eName);

// Element code of that first entry; 0 (Empty) if none.
int ElementNumFromName(const std::string& eName);
