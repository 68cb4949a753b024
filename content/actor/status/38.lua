-- Mystia: the status of ミスティア in every role it can take.
Status = {
    player = {"ミスティア", eActorTexType.Mystia01, eActorScaling.Middle},
    npc_talk_script = "talk_mystia_npc",
    friend_talk_script = "talk_mystia_friend",
    friend =
    {
        "ミスティア", eActorTexType.Mystia01, eActorScaling.Middle,
        {14, 310, 1}, {5}, {5, 115, 1}, {3, 75, 1}, {6, 1900, 1},
    },
    npc =
    {
        "ミスティア", eActorTexType.Mystia01, eActorScaling.Middle,
        {14, 310, 1}, {5}, {5, 115, 1}, {3, 75, 1}, {6, 1900, 1},
    },
    enemy = {
        {
            "ミスティア", eActorTexType.Mystia01, eActorScaling.Middle,
            {14, 310, 1}, {5}, {5, 115, 1}, {3, 75, 1}, {6, 1900, 1},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.EyeDrops, 8},
                {eItemCategory.Food, eFoodType.Cake, 4},
            },
        },
        {
            "ミスティア", eActorTexType.Mystia01, eActorScaling.Middle,
            {18, 387, 1}, {6}, {5, 143, 1}, {3, 93, 1}, {6, 2375, 1},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.EyeDrops, 8},
                {eItemCategory.Food, eFoodType.Cake, 4},
            },
        },
        {
            "ミスティア", eActorTexType.Mystia02, eActorScaling.Middle,
            {22, 465, 1}, {7}, {5, 172, 1}, {3, 112, 1}, {6, 2850, 1},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.EyeDrops, 8},
                {eItemCategory.Food, eFoodType.Cake, 4},
            },
        },
        {
            "ミスティア", eActorTexType.Mystia02, eActorScaling.Middle,
            {26, 542, 1}, {8}, {5, 201, 1}, {3, 131, 1}, {6, 3325, 1},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.EyeDrops, 8},
                {eItemCategory.Food, eFoodType.Cake, 4},
            },
        },
        {
            "ミスティア", eActorTexType.Mystia03, eActorScaling.Middle,
            {30, 620, 1}, {9}, {5, 230, 1}, {3, 150, 1}, {6, 3800, 1},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.EyeDrops, 8},
                {eItemCategory.Food, eFoodType.Cake, 4},
            },
        },
        {
            "ミスティア", eActorTexType.Mystia03, eActorScaling.Middle,
            {34, 697, 1}, {10}, {5, 258, 1}, {3, 168, 1}, {6, 4275, 1},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Drug, eDrugType.EyeDrops, 8},
                {eItemCategory.Food, eFoodType.Cake, 4},
            },
        },
    },
    boss =
    {
        "ミスティア", eActorTexType.Mystia03, eActorScaling.Large,
        {56, 999, 1}, {11}, {5, 230, 1}, {3, 150, 1}, {6, 3800, 1},
    },
}
