// placeholder: replaced as the generators are written
