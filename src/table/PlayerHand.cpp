#include "table/PlayerHand.h"

#include "table/ObjectReferences.h"

void PlayerHand::Awake() { ObjectReferences::playerHand = this; }
