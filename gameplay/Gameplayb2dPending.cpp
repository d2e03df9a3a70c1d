// Placeholders for the field's tile, pattern and hit operations, so that the
// library links while those are written; each goes once its real one lands
// in Gameplayb2dPatterns.cpp or Gameplayb2dHits.cpp.
#include "gameplay/Gameplayb2d.h"
