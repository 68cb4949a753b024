-- Item parameters of category chunk 0; the item library fills them.
Desc = {}
