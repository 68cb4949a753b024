-- Item parameters of category chunk 8; the item library fills them.
Desc = {}
