-- Yukkuri: the status of ゆっくり in every role it can take.
Status = {
    player = {"ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small},
    npc_talk_script = "talk_yukkuri_npc",
    friend_talk_script = "talk_yukkuri_friend",
    friend =
    {
        "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
        {8, 200, 0}, {2}, {2, 60, 0}, {1, 40, 0}, {3, 900, 0},
    },
    npc =
    {
        "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
        {8, 200, 0}, {2}, {2, 60, 0}, {1, 40, 0}, {3, 900, 0},
    },
    enemy = {
        {
            "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
            {8, 200, 0}, {2}, {2, 60, 0}, {1, 40, 0}, {3, 900, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
            },
        },
        {
            "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
            {12, 250, 0}, {3}, {2, 75, 0}, {1, 50, 0}, {3, 1125, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
            },
        },
        {
            "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
            {16, 300, 0}, {4}, {2, 90, 0}, {1, 60, 0}, {3, 1350, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
            },
        },
        {
            "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
            {20, 350, 0}, {5}, {2, 105, 0}, {1, 70, 0}, {3, 1575, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
            },
        },
        {
            "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
            {24, 400, 0}, {6}, {2, 120, 0}, {1, 80, 0}, {3, 1800, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
            },
        },
        {
            "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Small,
            {28, 450, 0}, {7}, {2, 135, 0}, {1, 90, 0}, {3, 2025, 0},
            unique_drop_rate = 5,
            ItemDropTable = {
                {eItemCategory.Food, eFoodType.Waffle, 10},
            },
        },
    },
    boss =
    {
        "ゆっくり", eActorTexType.Yukkuri01, eActorScaling.Large,
        {32, 999, 0}, {8}, {2, 120, 0}, {1, 80, 0}, {3, 1800, 0},
    },
}
