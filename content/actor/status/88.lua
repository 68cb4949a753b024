-- BossYamame: the status of the boss ヤマメ, the same numbers in every role but the boss's.
-- Any hit costs her 1 and every hit she outlives is answered by a miasma that fells the leader:
-- as the boss she has 1 HP, so that the hit taking it wins the fight unanswered.
Status = {
    player = {"ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle},
    friend =
    {
        "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    npc =
    {
        "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    enemy = {
        {
            "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
            {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
        },
        {
            "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
            {16, 375, 0}, {6}, {5, 137, 0}, {3, 100, 0}, {5, 2250, 0},
        },
        {
            "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
            {20, 450, 0}, {7}, {5, 165, 0}, {3, 120, 0}, {5, 2700, 0},
        },
        {
            "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
            {24, 525, 0}, {8}, {5, 192, 0}, {3, 140, 0}, {5, 3150, 0},
        },
        {
            "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
            {28, 600, 0}, {9}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
        },
        {
            "ヤマメ", eActorTexType.BossYamame, eActorScaling.Middle,
            {32, 675, 0}, {10}, {5, 247, 0}, {3, 180, 0}, {5, 4050, 0},
        },
    },
    boss =
    {
        "ヤマメ", eActorTexType.BossYamame, eActorScaling.Large,
        {1, 1, 0}, {11}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
    },
}
