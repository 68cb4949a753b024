-- Help pages shown by the dungeon menu.
Help = {}
