-- Rumia: the status of ルーミア in every role it can take.
Status = {
    player = {"ルーミア", eActorTexType.Rumia01, eActorScaling.Middle},
    npc_talk_script = "talk_rumia_npc",
    friend_talk_script = "talk_rumia_friend",
    friend =
    {
        "ルーミア", eActorTexType.Rumia01, eActorScaling.Middle,
        {12, 300, 2}, {4}, {4, 110, 2}, {2, 70, 2}, {5, 1800, 2},
    },
    npc =
    {
        "ルーミア", eActorTexType.Rumia01, eActorScaling.Middle,
        {12, 300, 2}, {4}, {4, 110, 2}, {2, 70, 2}, {5, 1800, 2},
    },
    enemy = {
        {
            "ルーミア", eActorTexType.Rumia01, eActorScaling.Middle,
            {12, 300, 2}, {4}, {4, 110, 2}, {2, 70, 2}, {5, 1800, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
                {eItemCategory.Drug, eDrugType.GreenTea, 5},
            },
        },
        {
            "ルーミア", eActorTexType.Rumia01, eActorScaling.Middle,
            {16, 375, 2}, {5}, {4, 137, 2}, {2, 87, 2}, {5, 2250, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
                {eItemCategory.Drug, eDrugType.GreenTea, 5},
            },
        },
        {
            "ルーミア", eActorTexType.Rumia02, eActorScaling.Middle,
            {20, 450, 2}, {6}, {4, 165, 2}, {2, 105, 2}, {5, 2700, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
                {eItemCategory.Drug, eDrugType.GreenTea, 5},
            },
        },
        {
            "ルーミア", eActorTexType.Rumia02, eActorScaling.Middle,
            {24, 525, 2}, {7}, {4, 192, 2}, {2, 122, 2}, {5, 3150, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
                {eItemCategory.Drug, eDrugType.GreenTea, 5},
            },
        },
        {
            "ルーミア", eActorTexType.Rumia03, eActorScaling.Middle,
            {28, 600, 2}, {8}, {4, 220, 2}, {2, 140, 2}, {5, 3600, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
                {eItemCategory.Drug, eDrugType.GreenTea, 5},
            },
        },
        {
            "ルーミア", eActorTexType.Rumia03, eActorScaling.Middle,
            {32, 675, 2}, {9}, {4, 247, 2}, {2, 157, 2}, {5, 4050, 2},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
                {eItemCategory.Drug, eDrugType.GreenTea, 5},
            },
        },
    },
    boss =
    {
        "ルーミア", eActorTexType.Rumia03, eActorScaling.Large,
        {48, 999, 2}, {10}, {4, 220, 2}, {2, 140, 2}, {5, 3600, 2},
    },
}
