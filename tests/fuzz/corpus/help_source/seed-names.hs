#index 12
#index twelve
#topic 12 Twelve
{=TWELVE}, {=12|12}, {=twelve|x}
#topic 13 éç╔
░▒▓█ {=éç╔}
