-- BossGuard: the guard robot of the arena. It is tough in its armour and only purges it
-- when its HP would run out; its cannons, not its fist, are what hurt.
Status = {
    player = {"ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle},
    friend =
    {
        "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
        {150, 900, 0}, {8}, {18, 160, 0}, {12, 120, 0}, {800, 4000, 0},
    },
    npc =
    {
        "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
        {150, 900, 0}, {8}, {18, 160, 0}, {12, 120, 0}, {800, 4000, 0},
    },
    enemy = {
        {
            "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {150, 900, 0}, {8}, {18, 160, 0}, {12, 120, 0}, {800, 4000, 0},
        },
        {
            "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {210, 920, 0}, {9}, {22, 170, 0}, {15, 128, 0}, {1000, 4400, 0},
        },
        {
            "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {270, 940, 0}, {10}, {26, 180, 0}, {18, 136, 0}, {1200, 4800, 0},
        },
        {
            "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {330, 960, 0}, {11}, {30, 190, 0}, {21, 144, 0}, {1400, 5200, 0},
        },
        {
            "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {390, 980, 0}, {12}, {34, 200, 0}, {24, 152, 0}, {1600, 5600, 0},
        },
        {
            "ガードロボ", eActorTexType.BossGurd, eActorScaling.Middle,
            {450, 1000, 0}, {13}, {38, 210, 0}, {27, 160, 0}, {1800, 6000, 0},
        },
    },
    boss =
    {
        "ガードロボ", eActorTexType.BossGurd, eActorScaling.Large,
        {12, 999, 0}, {12}, {18, 220, 0}, {24, 170, 0}, {1600, 6000, 0},
    },
}
