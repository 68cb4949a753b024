-- Item parameters of category chunk 7; the item library fills them.
Desc = {}
