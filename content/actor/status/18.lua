-- Kanako: the status of 神奈子 in every role it can take.
Status = {
    player = {"神奈子", eActorTexType.Kanako, eActorScaling.Large},
    npc_talk_script = "talk_kanako_npc",
    friend_talk_script = "talk_kanako_friend",
    friend =
    {
        "神奈子", eActorTexType.Kanako, eActorScaling.Large,
        {40, 480, 3}, {9}, {7, 160, 3}, {6, 120, 3}, {10, 3000, 3},
    },
    npc =
    {
        "神奈子", eActorTexType.Kanako, eActorScaling.Large,
        {40, 480, 3}, {9}, {7, 160, 3}, {6, 120, 3}, {10, 3000, 3},
    },
    enemy = {
        {
            "神奈子", eActorTexType.Kanako, eActorScaling.Large,
            {40, 480, 3}, {9}, {7, 160, 3}, {6, 120, 3}, {10, 3000, 3},
        },
        {
            "神奈子", eActorTexType.Kanako, eActorScaling.Large,
            {44, 600, 3}, {10}, {7, 200, 3}, {6, 150, 3}, {10, 3750, 3},
        },
        {
            "神奈子", eActorTexType.Kanako, eActorScaling.Large,
            {48, 720, 3}, {11}, {7, 240, 3}, {6, 180, 3}, {10, 4500, 3},
        },
        {
            "神奈子", eActorTexType.Kanako, eActorScaling.Large,
            {52, 840, 3}, {12}, {7, 280, 3}, {6, 210, 3}, {10, 5250, 3},
        },
        {
            "神奈子", eActorTexType.Kanako, eActorScaling.Large,
            {56, 960, 3}, {13}, {7, 320, 3}, {6, 240, 3}, {10, 6000, 3},
        },
        {
            "神奈子", eActorTexType.Kanako, eActorScaling.Large,
            {60, 999, 3}, {14}, {7, 360, 3}, {6, 270, 3}, {10, 6750, 3},
        },
    },
    boss =
    {
        "神奈子", eActorTexType.Kanako, eActorScaling.Large,
        {160, 999, 3}, {15}, {7, 320, 3}, {6, 240, 3}, {10, 6000, 3},
    },
}
