-- BossTenshi: the status of 天子 in every role it can take.
Status = {
    player = {"天子", eActorTexType.BossTenshi, eActorScaling.Middle},
    friend =
    {
        "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    npc =
    {
        "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
        {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
    },
    enemy = {
        {
            "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
            {12, 300, 0}, {5}, {5, 110, 0}, {3, 80, 0}, {5, 1800, 0},
        },
        {
            "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
            {16, 375, 0}, {6}, {5, 137, 0}, {3, 100, 0}, {5, 2250, 0},
        },
        {
            "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
            {20, 450, 0}, {7}, {5, 165, 0}, {3, 120, 0}, {5, 2700, 0},
        },
        {
            "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
            {24, 525, 0}, {8}, {5, 192, 0}, {3, 140, 0}, {5, 3150, 0},
        },
        {
            "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
            {28, 600, 0}, {9}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
        },
        {
            "天子", eActorTexType.BossTenshi, eActorScaling.Middle,
            {32, 675, 0}, {10}, {5, 247, 0}, {3, 180, 0}, {5, 4050, 0},
        },
    },
    -- Her hall's form lasts past the fall of her first stones, long enough for the keystone
    -- funnels and fresh stones she calls ten blows later to join the fight.
    boss =
    {
        "天子", eActorTexType.BossTenshi, eActorScaling.Large,
        {220, 999, 0}, {11}, {5, 220, 0}, {3, 160, 0}, {5, 3600, 0},
    },
}
