-- Unzan: the status of 雲山 in every role it can take.
Status = {
    player = {"雲山", eActorTexType.Unzan01, eActorScaling.Large},
    npc_talk_script = "talk_unzan_npc",
    friend_talk_script = "talk_unzan_friend",
    friend =
    {
        "雲山", eActorTexType.Unzan01, eActorScaling.Large,
        {120, 900, 3}, {10}, {30, 300, 3}, {25, 200, 3}, {200, 12000, 3},
    },
    npc =
    {
        "雲山", eActorTexType.Unzan01, eActorScaling.Large,
        {120, 900, 3}, {10}, {30, 300, 3}, {25, 200, 3}, {200, 12000, 3},
    },
    enemy = {
        {
            "雲山", eActorTexType.Unzan01, eActorScaling.Large,
            {120, 900, 3}, {10}, {30, 300, 3}, {25, 200, 3}, {200, 12000, 3},
        },
        {
            "雲山", eActorTexType.Unzan01, eActorScaling.Large,
            {124, 999, 3}, {11}, {30, 375, 3}, {25, 250, 3}, {200, 15000, 3},
        },
        {
            "雲山", eActorTexType.Unzan01, eActorScaling.Large,
            {128, 999, 3}, {12}, {30, 450, 3}, {25, 300, 3}, {200, 18000, 3},
        },
        {
            "雲山", eActorTexType.Unzan01, eActorScaling.Large,
            {132, 999, 3}, {13}, {30, 525, 3}, {25, 350, 3}, {200, 21000, 3},
        },
        {
            "雲山", eActorTexType.Unzan01, eActorScaling.Large,
            {136, 999, 3}, {14}, {30, 600, 3}, {25, 400, 3}, {200, 24000, 3},
        },
        {
            "雲山", eActorTexType.Unzan01, eActorScaling.Large,
            {140, 999, 3}, {15}, {30, 675, 3}, {25, 450, 3}, {200, 27000, 3},
        },
    },
    boss =
    {
        "雲山", eActorTexType.Unzan01, eActorScaling.Large,
        {480, 999, 3}, {15}, {30, 600, 3}, {25, 400, 3}, {200, 24000, 3},
    },
}
