-- Item parameters of category chunk 1; the item library fills them.
Desc = {}
