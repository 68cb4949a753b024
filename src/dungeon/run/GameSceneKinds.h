#pragma once
// The game's own scene kinds, registered into the application's scene factory when the
// program starts.

class CSceneFactory;

/// Registers every scene kind the game library makes (the dungeon so far).
void RegisterGameSceneKinds(CSceneFactory& factory);
