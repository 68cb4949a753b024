-- Item parameters of category chunk 6; the item library fills them.
Desc = {}
