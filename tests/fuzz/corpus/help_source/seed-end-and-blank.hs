#width 20
#topic 3
#end
#topic 4 Four


## hash

#end
#index 4
