-- Item parameters of category chunk 2; the item library fills them.
Desc = {}
