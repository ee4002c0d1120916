#include "art.h"
void AddBackgrounds(ResourceScript&) {}
void AddToolbarGlyphs(ResourceScript&) {}
void AddTreeIcons(ResourceScript&) {}
void AddDescriptionIcons(ResourceScript&) {}
void AddCursors(ResourceScript&) {}
void AddSounds(ResourceScript&) {}
bool AddGamePreviews(ResourceScript&, const QString&, QString*) { return true; }
