-- Item parameters of category chunk 9; the item library fills them.
Desc = {}
