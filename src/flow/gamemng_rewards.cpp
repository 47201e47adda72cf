// The rewards that watched videos pay. The store, the skip offers and the collision help
// that request them come with the store; until then no video asks for these codes.
#include "flow/gamemng.hpp"

void Gamemng::onmainwatchvideo() {}
void Gamemng::onstorepanelIAPbuttons(int) {}
void Gamemng::onskipleveloptionswatchvideo() {}
void Gamemng::onstorepanelIAP(int) {}
void Gamemng::onskipleveloptionswatchcones2() {}
void Gamemng::onLevelCollisionAdapted() {}
