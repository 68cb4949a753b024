/*
 * Gives Mamizou a plain strike and a beguilement, and queues the beguilement on the leader in
 * addition to her chosen attack. The beguilement is fetched by its place, so it must stay second
 * in the list.
 */
#include "characters/judges/Mamizou.h"

#include "characters/judges/Beguilement.h"
#include "characters/CharacterKit.h"
#include "dungeon/map/CDungeonMap.h"
#include "game/actors/CActor.h"
#include "game/attacks/CStrikeAttack.h"

void Mamizou::BuildAttacks()
{
    CActor& owner = Owner();
    CharacterKit::AddRaces(owner, RaceBit(RaceEar));
    attacks.clear();
    attacks.push_back(std::make_unique<CStrikeAttack>(Map()));
    attacks.push_back(std::make_unique<Beguilement>(Map(), owner.status.rank));
}

bool Mamizou::Attack()
{
    if (!CharacterKit::ReadyToAttack(*this))
        return false;
    AfterMove();
    CharacterKit::QueueAttack(*this, target->target, method);
    lastChoice = -interval;
    return true;
}

void Mamizou::AfterMove()
{
    CActor& owner = Owner();
    CAttackMethod* beguilement = GetAttack(kBeguilement);
    IGameObj* leader = Map() ? Map()->Leader : nullptr;
    // The null checks stand first, because the range test dereferences the beguilement.
    if (!beguilement || !leader || !CharacterKit::IsAbleEnemy(owner) ||
        !CAttackMethod::IsInRange(&owner, leader, *beguilement))
        return;
    CharacterKit::QueueAttack(*this, leader, beguilement);
}
