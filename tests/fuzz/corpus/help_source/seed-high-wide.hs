#width 10
#index 65535
#topic 65535 Last
#wide
a line wider than ten columns
{=65535|self}
