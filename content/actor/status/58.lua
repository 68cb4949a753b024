-- Suwako: the status of 諏訪子 in every role it can take.
Status = {
    player = {"諏訪子", eActorTexType.Suwako, eActorScaling.Small},
    npc_talk_script = "talk_suwako_npc",
    friend_talk_script = "talk_suwako_friend",
    friend =
    {
        "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
        {30, 420, 2}, {8}, {6, 140, 2}, {5, 110, 2}, {10, 3000, 2},
    },
    npc =
    {
        "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
        {30, 420, 2}, {8}, {6, 140, 2}, {5, 110, 2}, {10, 3000, 2},
    },
    enemy = {
        {
            "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
            {30, 420, 2}, {8}, {6, 140, 2}, {5, 110, 2}, {10, 3000, 2},
        },
        {
            "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
            {34, 525, 2}, {9}, {6, 175, 2}, {5, 137, 2}, {10, 3750, 2},
        },
        {
            "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
            {38, 630, 2}, {10}, {6, 210, 2}, {5, 165, 2}, {10, 4500, 2},
        },
        {
            "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
            {42, 735, 2}, {11}, {6, 245, 2}, {5, 192, 2}, {10, 5250, 2},
        },
        {
            "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
            {46, 840, 2}, {12}, {6, 280, 2}, {5, 220, 2}, {10, 6000, 2},
        },
        {
            "諏訪子", eActorTexType.Suwako, eActorScaling.Small,
            {50, 945, 2}, {13}, {6, 315, 2}, {5, 247, 2}, {10, 6750, 2},
        },
    },
    boss =
    {
        "諏訪子", eActorTexType.Suwako, eActorScaling.Large,
        {120, 999, 2}, {14}, {6, 280, 2}, {5, 220, 2}, {10, 6000, 2},
    },
}
