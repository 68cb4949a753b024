-- Guard: the status of 番人 in every role it can take.
Status = {
    player = {"番人", eActorTexType.Gurd, eActorScaling.Large},
    npc_talk_script = "talk_guard_npc",
    friend_talk_script = "talk_guard_friend",
    friend =
    {
        "番人", eActorTexType.Gurd, eActorScaling.Large,
        {300, 999, 0}, {12}, {60, 400, 0}, {50, 300, 0}, {500, 20000, 0},
    },
    npc =
    {
        "番人", eActorTexType.Gurd, eActorScaling.Large,
        {300, 999, 0}, {12}, {60, 400, 0}, {50, 300, 0}, {500, 20000, 0},
    },
    enemy = {
        {
            "番人", eActorTexType.Gurd, eActorScaling.Large,
            {300, 999, 0}, {12}, {60, 400, 0}, {50, 300, 0}, {500, 20000, 0},
        },
        {
            "番人", eActorTexType.Gurd, eActorScaling.Large,
            {304, 999, 0}, {13}, {60, 500, 0}, {50, 375, 0}, {500, 25000, 0},
        },
        {
            "番人", eActorTexType.Gurd, eActorScaling.Large,
            {308, 999, 0}, {14}, {60, 600, 0}, {50, 450, 0}, {500, 30000, 0},
        },
        {
            "番人", eActorTexType.Gurd, eActorScaling.Large,
            {312, 999, 0}, {15}, {60, 700, 0}, {50, 525, 0}, {500, 35000, 0},
        },
        {
            "番人", eActorTexType.Gurd, eActorScaling.Large,
            {316, 999, 0}, {15}, {60, 800, 0}, {50, 600, 0}, {500, 40000, 0},
        },
        {
            "番人", eActorTexType.Gurd, eActorScaling.Large,
            {320, 999, 0}, {15}, {60, 900, 0}, {50, 675, 0}, {500, 45000, 0},
        },
    },
    boss =
    {
        "番人", eActorTexType.Gurd, eActorScaling.Large,
        {1200, 999, 0}, {15}, {60, 800, 0}, {50, 600, 0}, {500, 40000, 0},
    },
}
