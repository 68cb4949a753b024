-- Reimu: the status of 霊夢 in every role it can take.
Status = {
    player = {"霊夢", eActorTexType.Reimu01, eActorScaling.Middle},
    npc_talk_script = "talk_reimu_npc",
    friend_talk_script = "talk_reimu_friend",
    friend =
    {
        "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
        {35, 440, 1}, {8}, {7, 150, 1}, {5, 110, 1}, {10, 3000, 1},
    },
    npc =
    {
        "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
        {35, 440, 1}, {8}, {7, 150, 1}, {5, 110, 1}, {10, 3000, 1},
    },
    enemy = {
        {
            "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
            {35, 440, 1}, {8}, {7, 150, 1}, {5, 110, 1}, {10, 3000, 1},
        },
        {
            "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
            {39, 550, 1}, {9}, {7, 187, 1}, {5, 137, 1}, {10, 3750, 1},
        },
        {
            "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
            {43, 660, 1}, {10}, {7, 225, 1}, {5, 165, 1}, {10, 4500, 1},
        },
        {
            "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
            {47, 770, 1}, {11}, {7, 262, 1}, {5, 192, 1}, {10, 5250, 1},
        },
        {
            "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
            {51, 880, 1}, {12}, {7, 300, 1}, {5, 220, 1}, {10, 6000, 1},
        },
        {
            "霊夢", eActorTexType.Reimu01, eActorScaling.Middle,
            {55, 990, 1}, {13}, {7, 337, 1}, {5, 247, 1}, {10, 6750, 1},
        },
    },
    boss =
    {
        "霊夢", eActorTexType.Reimu01, eActorScaling.Large,
        {140, 999, 1}, {14}, {7, 300, 1}, {5, 220, 1}, {10, 6000, 1},
    },
}
