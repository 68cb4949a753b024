-- Patchouli: a plain status, the same numbers in every role.
Status = {
    player = {"パチュリー", eActorTexType.Patchouli01, eActorScaling.Middle},
    friend =
    {
        "パチュリー", eActorTexType.Patchouli01, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    npc =
    {
        "パチュリー", eActorTexType.Patchouli01, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    enemy = {
        {
            "パチュリー", eActorTexType.Patchouli01, eActorScaling.Middle,
            {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
        },
        {
            "パチュリー", eActorTexType.Patchouli01, eActorScaling.Middle,
            {16, 375, 0}, {6}, {5, 137, 0}, {3, 100, 0}, {5, 2250, 0},
        },
        {
            "パチュリー", eActorTexType.Patchouli02, eActorScaling.Middle,
            {20, 450, 0}, {7}, {5, 165, 0}, {3, 120, 0}, {5, 2700, 0},
        },
        {
            "パチュリー", eActorTexType.Patchouli02, eActorScaling.Middle,
            {24, 525, 0}, {8}, {5, 192, 0}, {3, 140, 0}, {5, 3150, 0},
        },
        {
            "パチュリー", eActorTexType.Patchouli03, eActorScaling.Middle,
            {28, 600, 0}, {9}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
        },
        {
            "パチュリー", eActorTexType.Patchouli03, eActorScaling.Middle,
            {32, 675, 0}, {10}, {5, 247, 0}, {3, 180, 0}, {5, 4050, 0},
        },
    },
    boss =
    {
        "パチュリー", eActorTexType.Patchouli03, eActorScaling.Large,
        {48, 999, 0}, {11}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
    },
}
