# Every target in this tree is ours: warnings are errors everywhere.
add_compile_options(-Wall -Wextra -Werror)
# Doubles must round the same way on every machine: no fused multiply-add, no fast-math.
add_compile_options(-ffp-contract=off)
