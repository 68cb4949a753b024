-- BossSuwako: the native god of the boss floor, sturdier than the partner and larger on screen.
Status = {
    player = {"諏訪子", eActorTexType.BossSuwako, eActorScaling.Large},
    friend =
    {
        "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
        {60, 600, 2}, {10}, {14, 240, 2}, {6, 140, 2}, {20, 3000, 2},
    },
    npc =
    {
        "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
        {60, 600, 2}, {10}, {14, 240, 2}, {6, 140, 2}, {20, 3000, 2},
    },
    enemy = {
        {
            "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
            {60, 600, 2}, {10}, {14, 240, 2}, {6, 140, 2}, {20, 3000, 2},
        },
        {
            "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
            {75, 700, 2}, {11}, {17, 270, 2}, {7, 160, 2}, {25, 3750, 2},
        },
        {
            "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
            {90, 800, 2}, {12}, {20, 300, 2}, {8, 180, 2}, {30, 4500, 2},
        },
        {
            "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
            {105, 880, 2}, {13}, {23, 330, 2}, {9, 200, 2}, {35, 5250, 2},
        },
        {
            "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
            {120, 950, 2}, {14}, {26, 360, 2}, {10, 220, 2}, {40, 6000, 2},
        },
        {
            "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
            {135, 999, 2}, {15}, {29, 390, 2}, {11, 240, 2}, {45, 6750, 2},
        },
    },
    boss =
    {
        "諏訪子", eActorTexType.BossSuwako, eActorScaling.Large,
        {300, 999, 2}, {16}, {32, 400, 2}, {12, 250, 2}, {100, 9999, 2},
    },
}
