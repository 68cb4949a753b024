-- Riduzi: the status of リヅィ in every role it can take.
Status = {
    player = {"リヅィ", eActorTexType.Riduzi, eActorScaling.Middle},
    npc_talk_script = "talk_riduzi_npc",
    friend_talk_script = "talk_riduzi_friend",
    friend =
    {
        "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
        {25, 400, 0}, {8}, {6, 145, 0}, {5, 100, 0}, {10, 3000, 0},
    },
    npc =
    {
        "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
        {25, 400, 0}, {8}, {6, 145, 0}, {5, 100, 0}, {10, 3000, 0},
    },
    enemy = {
        {
            "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
            {25, 400, 0}, {8}, {6, 145, 0}, {5, 100, 0}, {10, 3000, 0},
        },
        {
            "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
            {29, 500, 0}, {9}, {6, 181, 0}, {5, 125, 0}, {10, 3750, 0},
        },
        {
            "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
            {33, 600, 0}, {10}, {6, 217, 0}, {5, 150, 0}, {10, 4500, 0},
        },
        {
            "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
            {37, 700, 0}, {11}, {6, 253, 0}, {5, 175, 0}, {10, 5250, 0},
        },
        {
            "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
            {41, 800, 0}, {12}, {6, 290, 0}, {5, 200, 0}, {10, 6000, 0},
        },
        {
            "リヅィ", eActorTexType.Riduzi, eActorScaling.Middle,
            {45, 900, 0}, {13}, {6, 326, 0}, {5, 225, 0}, {10, 6750, 0},
        },
    },
    boss =
    {
        "リヅィ", eActorTexType.Riduzi, eActorScaling.Large,
        {100, 999, 0}, {14}, {6, 290, 0}, {5, 200, 0}, {10, 6000, 0},
    },
}
