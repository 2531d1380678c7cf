// modElements: the element catalogue, pure lookups by element code (editor numbering).
#pragma once
#include <string>

// Codes 0..53 are ZZT's; 88..99 the Super ZZT-only elements. Others have no element.
// bSuperZZT: whether the open world is a Super ZZT world (only the bear looks different).
int ElementGlyph(int element, int c, int mask, bool bSuperZZT = false);
int ElementColor(int element, int c, int phase, bool bSuperZZT = false);
bool ElementHasStats(int element);
int DefaultCycle(int element);
int DefaultP1(int element);
int DefaultP2(int element);
int DefaultYStep(int element);
bool ElementConnects(int element);
int LineChar(int mask);
int WebChar(int mask);
int ZZTSaveCode(int element);
// Catalogue name ("Empty", "Board Edge", ...) and group ("TERRAIN", ...); empty outside it.
std::string ElementName(int element);
std::string ElementGroup(int element);
// What parameter n (1..3) of an element means: "lo-hi,Label" (a slider's bounds), "DEST,Label"
// (a board number), "0-1,Label (Caption)" (a check box); empty when the parameter has no meaning.
std::string ParameterDescription(int element, int n);
// Super ZZT element numbers <-> editor codes.
int FromSuperZZT(int number);
int ToSuperZZT(int code);
