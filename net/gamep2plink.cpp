/*
 * Destroying a link runs just its members' own destructors.
 */
#include "net/gamep2plink.h"

GameP2PLink::GameP2PLink() = default;

GameP2PLink::~GameP2PLink() = default;
