-- Item parameters of category chunk 5; the item library fills them.
Desc = {}
