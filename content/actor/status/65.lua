-- Wriggle: the status of リグル in every role it can take.
Status = {
    player = {"リグル", eActorTexType.Wriggle01, eActorScaling.Small},
    npc_talk_script = "talk_wriggle_npc",
    friend_talk_script = "talk_wriggle_friend",
    friend =
    {
        "リグル", eActorTexType.Wriggle01, eActorScaling.Small,
        {10, 280, 0}, {4}, {5, 105, 0}, {2, 65, 0}, {5, 1700, 0},
    },
    npc =
    {
        "リグル", eActorTexType.Wriggle01, eActorScaling.Small,
        {10, 280, 0}, {4}, {5, 105, 0}, {2, 65, 0}, {5, 1700, 0},
    },
    enemy = {
        {
            "リグル", eActorTexType.Wriggle01, eActorScaling.Small,
            {10, 280, 0}, {4}, {5, 105, 0}, {2, 65, 0}, {5, 1700, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.Antidote, 10},
            },
        },
        {
            "リグル", eActorTexType.Wriggle01, eActorScaling.Small,
            {14, 350, 0}, {5}, {5, 131, 0}, {2, 81, 0}, {5, 2125, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.Antidote, 10},
            },
        },
        {
            "リグル", eActorTexType.Wriggle02, eActorScaling.Small,
            {18, 420, 0}, {6}, {5, 157, 0}, {2, 97, 0}, {5, 2550, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.Antidote, 10},
            },
        },
        {
            "リグル", eActorTexType.Wriggle02, eActorScaling.Small,
            {22, 490, 0}, {7}, {5, 183, 0}, {2, 113, 0}, {5, 2975, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.Antidote, 10},
            },
        },
        {
            "リグル", eActorTexType.Wriggle03, eActorScaling.Small,
            {26, 560, 0}, {8}, {5, 210, 0}, {2, 130, 0}, {5, 3400, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.Antidote, 10},
            },
        },
        {
            "リグル", eActorTexType.Wriggle03, eActorScaling.Small,
            {30, 630, 0}, {9}, {5, 236, 0}, {2, 146, 0}, {5, 3825, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.Antidote, 10},
            },
        },
    },
    boss =
    {
        "リグル", eActorTexType.Wriggle03, eActorScaling.Large,
        {40, 999, 0}, {10}, {5, 210, 0}, {2, 130, 0}, {5, 3400, 0},
    },
}
