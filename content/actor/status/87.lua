-- BossGuardPM: the mass-produced robots the guard robot calls (always at rank 6, the Boss
-- row): weak alone, quick, and shielded by their magnetic fields.
Status = {
    player = {"量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle},
    friend =
    {
        "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
        {20, 180, 0}, {5}, {8, 90, 0}, {4, 60, 0}, {30, 400, 0},
    },
    npc =
    {
        "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
        {20, 180, 0}, {5}, {8, 90, 0}, {4, 60, 0}, {30, 400, 0},
    },
    enemy = {
        {
            "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {20, 180, 0}, {5}, {8, 90, 0}, {4, 60, 0}, {30, 400, 0},
        },
        {
            "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {26, 200, 0}, {6}, {10, 98, 0}, {6, 66, 0}, {40, 450, 0},
        },
        {
            "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {32, 220, 0}, {7}, {12, 106, 0}, {8, 72, 0}, {50, 500, 0},
        },
        {
            "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {38, 240, 0}, {8}, {14, 114, 0}, {10, 78, 0}, {60, 550, 0},
        },
        {
            "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {44, 260, 0}, {9}, {16, 122, 0}, {12, 84, 0}, {70, 600, 0},
        },
        {
            "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {50, 280, 0}, {10}, {18, 130, 0}, {14, 90, 0}, {80, 650, 0},
        },
    },
    boss =
    {
        "量産型ロボ", eActorTexType.BossGurd, eActorScaling.Large,
        {35, 300, 0}, {10}, {3, 130, 0}, {14, 100, 0}, {80, 650, 0},
    },
}
