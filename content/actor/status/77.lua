-- Futo: a plain status, the same numbers in every role.
Status = {
    player = {"布都", eActorTexType.Futo01, eActorScaling.Middle},
    friend =
    {
        "布都", eActorTexType.Futo01, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    npc =
    {
        "布都", eActorTexType.Futo01, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    enemy = {
        {
            "布都", eActorTexType.Futo01, eActorScaling.Middle,
            {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
        },
        {
            "布都", eActorTexType.Futo01, eActorScaling.Middle,
            {16, 375, 0}, {6}, {5, 137, 0}, {3, 100, 0}, {5, 2250, 0},
        },
        {
            "布都", eActorTexType.Futo02, eActorScaling.Middle,
            {20, 450, 0}, {7}, {5, 165, 0}, {3, 120, 0}, {5, 2700, 0},
        },
        {
            "布都", eActorTexType.Futo02, eActorScaling.Middle,
            {24, 525, 0}, {8}, {5, 192, 0}, {3, 140, 0}, {5, 3150, 0},
        },
        {
            "布都", eActorTexType.Futo03, eActorScaling.Middle,
            {28, 600, 0}, {9}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
        },
        {
            "布都", eActorTexType.Futo03, eActorScaling.Middle,
            {32, 675, 0}, {10}, {5, 247, 0}, {3, 180, 0}, {5, 4050, 0},
        },
    },
    boss =
    {
        "布都", eActorTexType.Futo03, eActorScaling.Large,
        {48, 999, 0}, {11}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
    },
}
