-- Item parameters of category chunk 4; the item library fills them.
Desc = {}
