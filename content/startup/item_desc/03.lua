-- Item parameters of category chunk 3; the item library fills them.
Desc = {}
