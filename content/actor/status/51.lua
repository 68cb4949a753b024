-- Sanae: the status of 早苗 in every role it can take. As an enemy or a boss she wears a sheet
-- of her own, so that she is never taken for a leader or partner Sanae.
Status = {
    player = {"早苗", eActorTexType.Sanae, eActorScaling.Middle},
    npc_talk_script = "talk_sanae_npc",
    friend_talk_script = "talk_sanae_friend",
    friend =
    {
        "早苗", eActorTexType.Sanae, eActorScaling.Middle,
        {15, 250, 2}, {8}, {5, 120, 2}, {4, 90, 2}, {0, 0, 2},
    },
    npc =
    {
        "早苗", eActorTexType.Sanae, eActorScaling.Middle,
        {15, 250, 2}, {8}, {5, 120, 2}, {4, 90, 2}, {0, 0, 2},
    },
    enemy = {
        {
            "早苗", eActorTexType.SanaeLast, eActorScaling.Middle,
            {15, 250, 2}, {8}, {5, 120, 2}, {4, 90, 2}, {0, 0, 2},
        },
        {
            "早苗", eActorTexType.SanaeLast, eActorScaling.Middle,
            {19, 312, 2}, {9}, {5, 150, 2}, {4, 112, 2}, {0, 0, 2},
        },
        {
            "早苗", eActorTexType.SanaeLast, eActorScaling.Middle,
            {23, 375, 2}, {10}, {5, 180, 2}, {4, 135, 2}, {0, 0, 2},
        },
        {
            "早苗", eActorTexType.SanaeLast, eActorScaling.Middle,
            {27, 437, 2}, {11}, {5, 210, 2}, {4, 157, 2}, {0, 0, 2},
        },
        {
            "早苗", eActorTexType.SanaeLast, eActorScaling.Middle,
            {31, 500, 2}, {12}, {5, 240, 2}, {4, 180, 2}, {0, 0, 2},
        },
        {
            "早苗", eActorTexType.SanaeLast, eActorScaling.Middle,
            {35, 562, 2}, {13}, {5, 270, 2}, {4, 202, 2}, {0, 0, 2},
        },
    },
    boss =
    {
        "早苗", eActorTexType.SanaeLast, eActorScaling.Large,
        {60, 999, 2}, {14}, {5, 240, 2}, {4, 180, 2}, {0, 0, 2},
    },
}
