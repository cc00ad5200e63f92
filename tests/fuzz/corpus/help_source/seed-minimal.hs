#topic 1 Only
One line.
