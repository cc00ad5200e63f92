#width 10
#index 300
#topic 300 Last
#wide
a line wider than ten columns
{=300|self}
